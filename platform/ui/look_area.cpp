/*
 * Feeds drag movement to the look axes as per-event differences, so a press alone moves nothing.
 */
#include "platform/ui/look_area.hpp"

#include "platform/input/input.hpp"

namespace bw {

void LookArea::press_down(Vec2 p) {
  held_ = true;
  last_ = p;
}

void LookArea::drag(Vec2 p) {
  if (!held_) return;
  const Vec2 d = (p - last_) * sensitivity;
  // Moves on even without an Input, so each drag counts only its own step: 30 units at sensitivity
  // 0.1 add 3.
  last_ = p;
  if (Input* input = world() != nullptr ? world()->facility<Input>() : nullptr) {
    input->add_axis_delta(horizontal_axis, d.x);
    input->add_axis_delta(vertical_axis, d.y);
  }
}

void LookArea::describe(TypeBuilder<LookArea>& t) {
  t.field<&LookArea::sensitivity>("sensitivity", "axis units per canvas unit dragged")
      .field<&LookArea::horizontal_axis>("horizontal_axis", "axis that takes the horizontal drag")
      .field<&LookArea::vertical_axis>("vertical_axis", "axis that takes the vertical drag");
}

}  // namespace bw
