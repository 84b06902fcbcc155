#pragma once
#include "game/levels/Countdown.hpp"

namespace brightwood {

// The countdown of ordinary timed levels: red below 10 s; at time-out the level's mechanics go
// off and the level fails.
class TimeScript : public Countdown {
 public:
  bw::Ref<bw::Object> mechanics;

  static void describe(bw::TypeBuilder<TimeScript>& t);

 protected:
  float red_below() const override { return 10.0f; }
  void timed_out() override;
};

}  // namespace brightwood
