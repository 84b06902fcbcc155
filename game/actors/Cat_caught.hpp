#pragma once

namespace bw {
class Animator;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The cat the player must catch: reaching it wins the level and stops the race opponent.
class Cat_caught : public bw::Behaviour {
 public:
  bw::Ref<bw::Animator> Cat;

  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<Cat_caught>& t);

 private:
  bw::Sequence caught();
};

}  // namespace brightwood
