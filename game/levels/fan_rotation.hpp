#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Turns its object about its local X axis, 300 degrees a second of game time.
class fan_rotation : public bw::Behaviour {
 public:
  void start() override;
  void update() override;
  void fixed_update() override;

  static void describe(bw::TypeBuilder<fan_rotation>& t);

 private:
  void turn(double seconds);
  bool physical_ = false;
};

}  // namespace brightwood
