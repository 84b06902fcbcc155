#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Reveals a group of checkpoints when anything enters its volume.
class OnCheckPoints : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> checkPonts;

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<OnCheckPoints>& t);
};

}  // namespace brightwood
