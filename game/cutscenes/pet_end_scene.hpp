#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// One closing line of a pet level.
class pet_end_scene : public DialogueScene {
 public:
  float wait1 = 0;

  static void describe(bw::TypeBuilder<pet_end_scene>& t);

 protected:
  bw::Sequence play() override;
  void stopped() override;
};

}  // namespace brightwood
