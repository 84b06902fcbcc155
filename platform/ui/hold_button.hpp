#pragma once
#include <string>

#include "platform/scene/callbacks.hpp"
#include "platform/ui/pointer_target.hpp"

namespace bw {

// A button held down rather than clicked (a car's pedals and steering): its handlers run with
// true when a pointer presses it or its key goes down, and with false when the last of them
// lets go, or when it is switched off while held.
class HoldButton final : public PointerTarget {
 public:
  Callbacks on_hold;
  std::string key;  // a key name ("space", "j"); empty: none

  bool held() const { return pointer_ || key_held_; }

  void pointer_down(Vec2) override;
  void pointer_up(Vec2, bool) override;
  void update() override;
  void on_disable() override;
  static void describe(TypeBuilder<HoldButton>& t);

 private:
  void set(bool pointer, bool key_held);
  bool pointer_ = false;
  bool key_held_ = false;
};

// Presses the button on its object when its key goes down, as a click would: the fixed `key`,
// or the key the player put the `action` on.
class ButtonKey final : public Behaviour {
 public:
  std::string key;
  std::string action;

  void update() override;
  static void describe(TypeBuilder<ButtonKey>& t);
};

}  // namespace bw
