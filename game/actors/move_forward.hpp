#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Moves its object along its own forward direction at one unit a second.
class move_forward : public bw::Behaviour {
 public:
  void update() override;
  static void describe(bw::TypeBuilder<move_forward>& t);
};

}  // namespace brightwood
