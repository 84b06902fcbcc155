#pragma once

namespace bw {
class Animator;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The cat's escape: the race opponent reaching it fails the level.
class Cat_Escaped : public bw::Behaviour {
 public:
  bw::Ref<bw::Animator> Cat;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<Cat_Escaped>& t);

 private:
  bw::Sequence escaped();
};

}  // namespace brightwood
