#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The splash hands over to the menu on its first frame.
class SplashVideo : public bw::Behaviour {
 public:
  void start() override;
};

}  // namespace brightwood
