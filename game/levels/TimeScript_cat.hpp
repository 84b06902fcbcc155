#pragma once
#include "game/levels/Countdown.hpp"

namespace brightwood {

// The race countdown, enabled by the level model when the opponent sets off: shows its display
// object, turns red below 30 s and fails the level at time-out.
class TimeScript_cat : public Countdown {
 public:
  bw::Ref<bw::Object> Timer_obj;

  static void describe(bw::TypeBuilder<TimeScript_cat>& t);

 protected:
  float red_below() const override { return 30.0f; }
  void activated() override;
  void timed_out() override;
};

}  // namespace brightwood
