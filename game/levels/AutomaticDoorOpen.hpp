#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A door that opens (its animation controller is enabled) when the player walks in, and stops 4 s after each entry.
class AutomaticDoorOpen : public bw::Behaviour {
 public:
  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<AutomaticDoorOpen>& t);

 private:
  bw::Sequence close_later();
};

}  // namespace brightwood
