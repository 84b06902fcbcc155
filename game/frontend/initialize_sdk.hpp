#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Starts the advertising controller without a dialog, with the stored consent answer (yes when
// the player was never asked).
class initialize_sdk : public bw::Behaviour {
 public:
  void start() override;
};

}  // namespace brightwood
