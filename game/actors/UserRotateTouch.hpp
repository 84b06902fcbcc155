#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Turns its object by the fingers that move over the screen.
class UserRotateTouch : public bw::Behaviour {
 public:
  float rotationRate = 10;

  void update() override;
  static void describe(bw::TypeBuilder<UserRotateTouch>& t);
};

}  // namespace brightwood
