#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The ATM's zone: the player walking in performs the ATM action by itself, the ATM panel opens
// and the markers go away. It runs once: the zone switches its trigger volume off.
class Atmtrigger : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> atmpanel;
  bw::Ref<bw::Object> arrow;
  bw::Ref<bw::Object> stars;

  void on_trigger_enter(const bw::Contact& c) override;

  bw::Sequence delayedOff();

  static void describe(bw::TypeBuilder<Atmtrigger>& t);

 private:
  bool entered_ = false;
};

}  // namespace brightwood
