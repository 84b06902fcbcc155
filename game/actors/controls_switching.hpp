#pragma once
#include <vector>

namespace bw {
class Animator;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A trigger at a stopping place: the car driven in stops dead and the family member gets out
// behind a fade, with the walking controls and camera.
class controls_switching : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> car, car_controls, car_cam, player, player_cam, player_controls, fade_in_out, nextTrigger;
  std::vector<bw::Ref<bw::Object>> dog;
  bw::Ref<bw::Animator> anim;
  bw::Ref<bw::Object> pos;
  bool isInjuredDog = false;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<controls_switching>& t);

 private:
  bw::Sequence exitSequence();
};

}  // namespace brightwood
