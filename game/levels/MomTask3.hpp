#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A task point that reveals one object.
class MomTask3 : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Itemtoshow;

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<MomTask3>& t);

 private:
  bw::Sequence handover();
};

}  // namespace brightwood
