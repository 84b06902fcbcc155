/*
 * Turns pointer events into the pressed and highlighted flags, from which visual_state() picks one
 * look: disabled outranks pressed, and pressed outranks highlighted.
 */
#include "platform/ui/selectable.hpp"

namespace bw {

bool Selectable::accepts_pointer() const { return interactable && PointerTarget::accepts_pointer(); }

VisualState Selectable::visual_state() const {
  if (!is_interactable()) return VisualState::disabled;
  if (pressed_) return VisualState::pressed;
  if (highlighted_) return VisualState::highlighted;
  return VisualState::normal;
}

void Selectable::pointer_up(Vec2, bool over) {
  // Cleared before click(), so handlers run from there already see the control released.
  pressed_ = false;
  if (over) click();
}

void Selectable::on_disable() {
  pressed_ = false;
  highlighted_ = false;
}

}  // namespace bw
