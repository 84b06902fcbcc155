#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// An accident spot: the player reaching it plays the accident scene and fails the level.
class Accident_handler : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> cutscene, cam;
  float wait1 = 0;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<Accident_handler>& t);

 private:
  bw::Sequence accident();
};

}  // namespace brightwood
