#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Shows the vacuum button when the player walks into its spot.
class VaccumOnOff : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> VacuumButton;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<VaccumOnOff>& t);
};

}  // namespace brightwood
