/*
 * Keeps a number inside a range and lets a pointer move it. A press or drag becomes a fraction of
 * the drawn rectangle in set_from_point(), then a value in set_normalized_value(), and ends in
 * set(), which clamps, compares and notifies. Range and rounding changes go through set() too,
 * while awake() writes the clamped value directly.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.hpp"

namespace bw {

float Slider::clamp_value(float v) const {
  // std::clamp passes NaN through, and NaN never equals value_, so set() would notify on each
  // call.
  if (std::isnan(v)) v = min_value_;
  // std::clamp needs its bounds in order, and the range may run downwards, with min_value_ above
  // max_value_.
  v = std::clamp(v, std::min(min_value_, max_value_), std::max(min_value_, max_value_));
  return whole_numbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  const float c = clamp_value(v);
  // The comparison uses the clamped value, so pushing further past an end runs no handlers.
  if (c == value_) return;
  value_ = c;
  if (notify) on_value_changed.invoke(value_);
}

void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

void Slider::set_range(float min_value, float max_value) {
  // Both ends are stored before the value is clamped again, so it is never tested against half of
  // the new range.
  min_value_ = min_value;
  max_value_ = max_value;
  set(value_, true);
}

void Slider::set_whole_numbers(bool whole) {
  whole_numbers_ = whole;
  set(value_, true);
}

float Slider::normalized_value() const {
  const float span = max_value_ - min_value_;
  // A downward range works as well: from 10 to 0, value 7 gives -3 / -10 = 0.3. An empty range
  // yields 0 instead of a division by zero.
  return span == 0.0f ? 0.0f : std::clamp((value_ - min_value_) / span, 0.0f, 1.0f);
}

void Slider::set_normalized_value(float n) { set_value(min_value_ + (max_value_ - min_value_) * n); }

void Slider::awake() { value_ = clamp_value(value_); }

void Slider::set_from_point(Vec2 p) {
  const RectTransform* rt = object()->get<RectTransform>();
  if (rt == nullptr) return;
  const Rect r = rt->canvas_rect();
  const bool horizontal = direction == SliderDirection::left_to_right || direction == SliderDirection::right_to_left;
  const float extent = horizontal ? r.size.x : r.size.y;
  if (extent <= 0.0f) return;
  float n = horizontal ? (p.x - r.min.x) / extent : (p.y - r.min.y) / extent;
  // In a rectangle from x = 100 to 300, a press at 150 gives 0.25, or 0.75 for right_to_left; over
  // a range of 0 to 10 that is 7.5, stored as 8 with whole numbers.
  if (direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom) n = 1.0f - n;
  set_normalized_value(std::clamp(n, 0.0f, 1.0f));
}

void Slider::pointer_down(Vec2 p) {
  Selectable::pointer_down(p);
  if (is_interactable()) set_from_point(p);
}

void Slider::pointer_drag(Vec2 p) {
  // Checked on each drag, so a slider locked while held stops following the pointer.
  if (is_interactable()) set_from_point(p);
}

void Slider::describe(TypeBuilder<Slider>& t) {
  describe_selectable(t);
  t.field<&Slider::min_value_>("min_value", "value at the start of the track")
      .field<&Slider::max_value_>("max_value", "value at the end of the track")
      .field<&Slider::value_>("value", "current value, clamped to the range")
      .field<&Slider::whole_numbers_>("whole_numbers", "values are rounded to whole numbers")
      .field<&Slider::direction>("direction", "which way the value grows along the rectangle")
      .field<&Slider::on_value_changed>("onValueChanged", "handlers run with the new value when it changes")
      .handler<&Slider::set_value>("set_value");
}

}  // namespace bw
