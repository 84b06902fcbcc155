#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The watched zone of a father-routine level: whether the player is inside it.
class stay_trigger : public bw::Behaviour {
 public:
  bool isIn = false;

  void on_trigger_enter(const bw::Contact& other) override;
  void on_trigger_exit(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<stay_trigger>& t);
};

}  // namespace brightwood
