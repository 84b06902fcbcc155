#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A task point of the mother's levels: a short hand-over scene with two speech boxes and a fade,
// then the trail to the next point (and, in level 4, to the cooking).
class MomTask : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Dialoguebox, Dialoguebox1;  // speech boxes
  bw::Ref<bw::Object> fadein;
  bw::Ref<bw::Object> Footpair, Footpair1;  // the trail here and the trail on
  bw::Ref<bw::Object> ItemTopick, Handover_item;
  bw::Ref<bw::Object> footPrintCook, cookingItem1;  // trail and item of the cooking step

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<MomTask>& t);

 private:
  bw::Sequence handover();
};

}  // namespace brightwood
