#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Switches an effect on each time the player walks in.
class partical : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> particals;
  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<partical>& t);
};

}  // namespace brightwood
