#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

class checkPointManger;

// A checkpoint marker that vanishes when the player passes it.
class checkPointIActive : public bw::Behaviour {
 public:
  bw::Ref<checkPointManger> manager;  // found among the parents on creation

  void awake() override;
  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<checkPointIActive>& t);
};

}  // namespace brightwood
