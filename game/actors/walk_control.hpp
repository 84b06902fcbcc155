#pragma once

namespace bw {
class Animator;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Walks the character exactly while the player holds the joystick.
class walk_control : public bw::Behaviour {
 public:
  bw::Ref<bw::Animator> anim;

  void update() override;
  static void describe(bw::TypeBuilder<walk_control>& t);
};

}  // namespace brightwood
