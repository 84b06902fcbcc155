/*
 * Turns a press and drag on the joystick into two axis values. A press fixes the centre and radius
 * that later drags measure against, then counts as the first drag. Drag and release both update
 * the handle and pass it on through write_axes.
 */
#include "platform/ui/joystick.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw {

void Joystick::press_down(Vec2 p) {
  if (const auto* rt = object()->get<RectTransform>()) {
    const Rect r = rt->canvas_rect();
    centre_ = r.center();
    // A 200 by 160 rectangle with handle_range 0.5 gives a radius of 40, so a drag 60 to the right
    // of the centre is cut from 1.5 to 1.
    radius_ = 0.5f * std::min(r.size.x, r.size.y) * handle_range;
  } else {
    centre_ = p;
    radius_ = 100.0f * handle_range;
  }
  held_ = true;
  drag(p);
}

void Joystick::drag(Vec2 p) {
  if (!held_) return;
  // A zero radius reads as no offset instead of dividing by zero.
  Vec2 offset = radius_ > 0.0f ? (p - centre_) / radius_ : Vec2(0, 0);
  const float length = glm::length(offset);
  if (length > 1.0f) offset /= length;
  handle_ = length > dead_zone ? offset : Vec2(0, 0);
  write_axes();
}

void Joystick::release() {
  held_ = false;
  handle_ = {0, 0};
  write_axes();
}

void Joystick::write_axes() {
  Input* input = world() != nullptr ? world()->facility<Input>() : nullptr;
  if (input == nullptr) return;
  input->set_axis(horizontal_axis, handle_.x);
  input->set_axis(vertical_axis, handle_.y);
}

void Joystick::update() {
  if (auto* prefs = world()->facility<Preferences>()) prefs->set_int(pressing_key, held_ ? 1 : 0);
}

void Joystick::on_disable() {
  // Axes that were not being held are left alone.
  if (!held_) return;
  release();
  if (auto* prefs = world()->facility<Preferences>()) prefs->set_int(pressing_key, 0);
}

void Joystick::describe(TypeBuilder<Joystick>& t) {
  t.field<&Joystick::dead_zone>("dead_zone", "handle offsets shorter than this fraction of the radius read 0")
      .field<&Joystick::handle_range>("handle_range", "radius as a fraction of half the joystick's smaller side")
      .field<&Joystick::horizontal_axis>("horizontal_axis", "axis written with the handle's x")
      .field<&Joystick::vertical_axis>("vertical_axis", "axis written with the handle's y");
}

}  // namespace bw
