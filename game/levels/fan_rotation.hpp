#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Turns its object about its local X axis, 300 degrees a second of game time.
class fan_rotation : public bw::Behaviour {
 public:
  void update() override;

  static void describe(bw::TypeBuilder<fan_rotation>& t);
};

}  // namespace brightwood
