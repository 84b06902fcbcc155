#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A thrown ball: 1.8 s after it appears it leaves the hand and flies along its path.
class Ball_throw : public bw::Behaviour {
 public:
  void on_enable() override;
  static void describe(bw::TypeBuilder<Ball_throw>& t);

 private:
  bw::Sequence release();
};

}  // namespace brightwood
