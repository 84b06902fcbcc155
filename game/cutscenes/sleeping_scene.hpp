#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The chosen dog is placed into the set piece and sits down to sleep.
class sleeping_scene : public DogScene {
 public:
  static void describe(bw::TypeBuilder<sleeping_scene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
