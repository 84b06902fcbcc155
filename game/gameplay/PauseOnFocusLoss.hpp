#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A level in play pauses when the window goes behind another or is minimised, so nothing runs
// on unseen (a countdown, a watcher): the pause dialog is there when the player comes back.
class PauseOnFocusLoss : public bw::Behaviour {
 public:
  void update() override;

  static void describe(bw::TypeBuilder<PauseOnFocusLoss>& t);
};

}  // namespace brightwood
