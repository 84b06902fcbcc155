#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Its first child (the dust) shows exactly while the second mode is played and the joystick is held.
class dust_enabler : public bw::Behaviour {
 public:
  void update() override;

  static void describe(bw::TypeBuilder<dust_enabler>& t);
};

}  // namespace brightwood
