#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A trigger by the family car: the first "Player" to walk in fades to black and, two seconds
// later, is handed to the car (or back to walking), by the level being played.
class PlayerEntering_Car : public bw::Behaviour {
 public:
  bool enableCarControls = false;
  bool enableThirdPersonControl = false;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<PlayerEntering_Car>& t);

 private:
  bw::Sequence carSequence();
  bw::Sequence onFootSequence();
};

}  // namespace brightwood
