#pragma once

#include "game/cutscenes/cutscene_listeners.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Moves its object along its own forward direction at one unit a second (a dog walking up to
// the shop counter, switched by its cutscene).
class move_forward : public bw::Behaviour, public ForwardWalker {
 public:
  void update() override;
  static void describe(bw::TypeBuilder<move_forward>& t);
};

}  // namespace brightwood
