#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A plant zone that stops reacting two seconds after anything touches it.
class DestroyPlantTrigger : public bw::Behaviour {
 public:
  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<DestroyPlantTrigger>& t);

 private:
  bw::Sequence colliderOff();
};

}  // namespace brightwood
