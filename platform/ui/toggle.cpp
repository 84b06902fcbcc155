/*
 * Flips a switch on a click and runs the handlers only when the state really changes.
 */
#include "platform/ui/toggle.hpp"

namespace bw {

void Toggle::set_is_on(bool on) {
  if (on == is_on_) return;
  // Stored before the handlers run, so one that reads is_on() gets the new state.
  is_on_ = on;
  on_value_changed.invoke(is_on_);
}

bool Toggle::click() {
  if (!is_interactable()) return false;
  set_is_on(!is_on_);
  return true;
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
  describe_selectable(t);
  t.field<&Toggle::is_on_>("is_on", "whether the switch is on")
      .field<&Toggle::on_value_changed>("onValueChanged", "handlers run with the new state when it changes")
      .handler<&Toggle::set_is_on>("set_is_on");
}

}  // namespace bw
