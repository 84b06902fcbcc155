#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Rides its object along the world x axis at 5.5 units a second.
class cycle_move : public bw::Behaviour {
 public:
  void update() override;
  static void describe(bw::TypeBuilder<cycle_move>& t);
};

}  // namespace brightwood
