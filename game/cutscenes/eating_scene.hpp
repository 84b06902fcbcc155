#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The chosen dog is placed into the set piece and eats from its bowl.
class eating_scene : public DogScene {
 public:
  static void describe(bw::TypeBuilder<eating_scene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
