#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The pet's state flags, shared through an editor-set reference; the pet controller keeps
// only onGround up to date.
class DeerStates : public bw::Behaviour {
 public:
  bool onGround = false;
  bool isShooting = false;
  bool isAiming = false;
  bool isCrouching = false;
  bool isRunning = false;
  bool onOverride = false;
  bool isFlying = false;

  static void describe(bw::TypeBuilder<DeerStates>& t);
};

}  // namespace brightwood
