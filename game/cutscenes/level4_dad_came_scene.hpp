#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The father comes home with a gift. The walking controls stay hidden while the scene lives.
class level4_dad_came_scene : public DialogueScene {
 public:
  bw::Ref<bw::Object> scene1, scene2;
  float wait1 = 0, wait2 = 0, wait3 = 0, wait4 = 0, wait5 = 0;
  bw::Ref<bw::Animator> mom, door, dog, kid;
  bw::Ref<bw::Object> dad, cat, door_sound, gift_sound;

  static void describe(bw::TypeBuilder<level4_dad_came_scene>& t);

 protected:
  bw::Sequence play() override;
  void stopped() override;
};

}  // namespace brightwood
