#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Rolls a shutter up (enables its animation controller) when the player walks in; it stays up.
class shutterup : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> shutter;
  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<shutterup>& t);
};

}  // namespace brightwood
