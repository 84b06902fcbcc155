#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A task point that swaps one object for another.
class MomTask1 : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Itemtohide, Itemtoshow;

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<MomTask1>& t);

 private:
  bw::Sequence handover();
};

}  // namespace brightwood
