#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The garden tap: the player reaching it hides the tap, drops the walking controls and sprays.
class WaterTrigger : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> SprayWater;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<WaterTrigger>& t);
};

}  // namespace brightwood
