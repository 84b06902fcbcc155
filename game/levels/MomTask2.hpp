#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A task point with a gift: offers the pick-up button, then reveals the next object and trail.
class MomTask2 : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Itemtohide, Itemtoshow, gift2, Footpair;
  bw::Ref<bw::Object> pickup_btn;  // optional

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<MomTask2>& t);

 private:
  bw::Sequence handover();
};

}  // namespace brightwood
