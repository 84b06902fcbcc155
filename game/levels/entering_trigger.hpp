#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Start of a father-routine level: the player walking in starts the routine of the selected
// mode-3 level and the countdown, then the trigger goes away; a player who appears inside it
// starts them once the objective is closed and his controls are shown.
class entering_trigger : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> dad_handler;  // carries the routines, disabled until now
  bw::Ref<bw::Object> timer;        // carries the level's TimeScript
  float time_val = 0.0f;            // the countdown's start value

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<entering_trigger>& t);

 private:
  bw::Sequence when_controls_shown();
  void begin();
  bool waiting_ = false;
};

}  // namespace brightwood
