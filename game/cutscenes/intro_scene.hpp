#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The opening narration: a long first line that cuts to `cam` part-way, then a short second one.
class intro_scene : public DialogueScene {
 public:
  float wait1 = 0;
  bw::Ref<bw::Object> cam;
  bw::Ref<bw::Animator> dog;

  static void describe(bw::TypeBuilder<intro_scene>& t);

 protected:
  bw::Sequence play() override;
  void stopped() override;
};

}  // namespace brightwood
