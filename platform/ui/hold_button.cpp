/*
 * Turns pointer presses and polled keys into button events. HoldButton merges a pointer and a key
 * into one held state, and both go through set(), which reports only changes of that state.
 * ButtonKey instead reacts to a key going down and clicks a Selectable on the same object.
 */
#include "platform/ui/hold_button.hpp"

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {
namespace {

const Input* input_of(const Behaviour& b) { return b.world() != nullptr ? b.world()->facility<Input>() : nullptr; }

}  // namespace

void HoldButton::set(bool pointer, bool key_held) {
  const bool was = held();
  pointer_ = pointer;
  key_held_ = key_held;
  // Both flags are stored first, so handlers see the new held(). A key pressed or let go while the
  // pointer still holds calls nothing.
  if (held() != was) on_hold.invoke(held());
}

void HoldButton::pointer_down(Vec2) { set(true, key_held_); }
void HoldButton::pointer_up(Vec2, bool) { set(false, key_held_); }

void HoldButton::update() {
  if (key.empty()) return;
  const auto k = key_from_name(key);
  const Input* in = input_of(*this);
  if (k && in != nullptr) set(pointer_, in->key(*k));
}

// Drops both holds at once, so handlers get a single false, and none if it was not held.
void HoldButton::on_disable() { set(false, false); }

void HoldButton::describe(TypeBuilder<HoldButton>& t) {
  t.field<&HoldButton::on_hold>("onHold", "handlers run with true when pressed and false when let go");
  t.field<&HoldButton::key>("key", "keyboard key that holds it too (\"space\", \"j\", ...)");
}

void ButtonKey::update() {
  const auto k = key_from_name(key);
  const Input* in = input_of(*this);
  if (in == nullptr || !((k && in->key_down(*k)) || (!action.empty() && in->action_down(action)))) return;
  for (const auto& b : object()->behaviours())
    if (auto* s = dynamic_cast<Selectable*>(b.get())) {
      s->click();
      // Only the first Selectable is clicked, and the loop does not go on over behaviours that a
      // handler may have changed.
      return;
    }
}

void ButtonKey::describe(TypeBuilder<ButtonKey>& t) {
  t.field<&ButtonKey::key>("key", "keyboard key that always presses the button")
      .field<&ButtonKey::action>("action", "an action whose key, as the player set it, presses the button (\"bark\")");
}

}  // namespace bw
