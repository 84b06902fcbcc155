#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Shows the grab button while the character stands in a pick-up zone.
class ActivatePickUpButton : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> grab;

  void on_trigger_enter(const bw::Contact& c) override;
  void on_trigger_exit(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<ActivatePickUpButton>& t);
};

}  // namespace brightwood
