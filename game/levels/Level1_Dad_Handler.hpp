#pragma once
#include "game/levels/FatherRoutine.hpp"

namespace brightwood {

// The father's morning of mode-3 level 1: he wakes, dresses and goes to the door.
class Level1_Dad_Handler : public FatherRoutine {
 public:
  bw::Ref<bw::Object> dad_sleep;    // its animation controller gets "wake up"
  bw::Ref<bw::Object> wardrobe;     // its animation controller is enabled
  bw::Ref<bw::Object> dad_clothes;  // its animation controller gets "pick"
  bw::Ref<bw::Object> shirt1, shirt2;

  static void describe(bw::TypeBuilder<Level1_Dad_Handler>& t);

 protected:
  bw::Sequence routine() override;
};

}  // namespace brightwood
