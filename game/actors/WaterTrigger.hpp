#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The garden tap: the player first reaching it hides the tap, drops the walking controls and
// sprays (the spray gives the controls back when it is done).
class WaterTrigger : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> SprayWater;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<WaterTrigger>& t);

 private:
  bool used_ = false;
};

}  // namespace brightwood
