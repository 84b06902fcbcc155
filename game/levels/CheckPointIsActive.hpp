#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

class checkPointManger;

// A checkpoint marker that vanishes when anything passes it.
class CheckPointIsActive : public bw::Behaviour {
 public:
  bw::Ref<checkPointManger> manager;  // found among the parents on creation

  void awake() override;
  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<CheckPointIsActive>& t);
};

}  // namespace brightwood
