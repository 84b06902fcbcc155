#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The dog wakes to a sound and says one line.
class level4_scene_start : public DialogueScene {
 public:
  float wait1 = 0, wait2 = 0;
  bw::Ref<bw::Animator> dog;
  bw::Ref<bw::Object> audioS;

  static void describe(bw::TypeBuilder<level4_scene_start>& t);

 protected:
  bw::Sequence play() override;
  void stopped() override;
};

}  // namespace brightwood
