#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Holds the path mover on its own object while the player stands in its volume.
class stopTrigger : public bw::Behaviour {
 public:
  void on_trigger_enter(const bw::Contact& other) override;
  void on_trigger_exit(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<stopTrigger>& t);
};

}  // namespace brightwood
