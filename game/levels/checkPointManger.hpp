#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Holder of a chain of checkpoint markers; it only notes each one passed in the log.
class checkPointManger : public bw::Behaviour {
 public:
  void NextCheckpoint();

  static void describe(bw::TypeBuilder<checkPointManger>& t);
};

}  // namespace brightwood
