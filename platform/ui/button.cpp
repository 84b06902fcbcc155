/*
 * Runs the bound click handlers for a press, or refuses it when the button is not interactable.
 */
#include "platform/ui/button.hpp"

namespace bw {

bool Button::press() {
  if (!is_interactable()) return false;
  on_click.invoke();
  return true;
}

void Button::describe(TypeBuilder<Button>& t) {
  describe_selectable(t);
  t.field<&Button::on_click>("onClick", "handlers run, in order, when the button is pressed");
}

}  // namespace bw
