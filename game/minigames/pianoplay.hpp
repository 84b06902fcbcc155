#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The piano's trigger volume: footprints lead the player there; on arrival the character plays
// the piano action by itself and the level moves on to its next trigger.
class pianoplay : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Footprints;
  bw::Ref<bw::Object> triggeryellow;
  bw::Ref<bw::Object> Plantsinhand;
  bw::Ref<bw::Object> Nexttrigger;

  void start() override;
  void on_trigger_enter(const bw::Contact& c) override;

  bw::Sequence delayedBoxOff();

  static void describe(bw::TypeBuilder<pianoplay>& t);
};

}  // namespace brightwood
