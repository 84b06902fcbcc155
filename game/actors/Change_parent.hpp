#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// When enabled, re-parents its object after a delay, keeping where it stands in the world.
class Change_parent : public bw::Behaviour {
 public:
  float delay = 0;
  bw::Ref<bw::Object> new_parent;

  void on_enable() override;
  static void describe(bw::TypeBuilder<Change_parent>& t);

 private:
  bw::Sequence reparent();
};

}  // namespace brightwood
