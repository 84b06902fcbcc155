#pragma once
#include "platform/scene/callbacks.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {

enum class SliderDirection { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

}  // namespace bw

BW_ENUM_NAMES(bw::SliderDirection, "left_to_right", "right_to_left", "bottom_to_top", "top_to_bottom");

namespace bw {

// A value between min_value and max_value, dragged along the slider's rectangle. The value is
// always clamped (and rounded with whole_numbers). onValueChanged runs with the new value each
// time set_value changes it, whoever calls set_value; set_value_without_notify runs nothing.
class Slider final : public Selectable {
 public:
  Callbacks on_value_changed;
  SliderDirection direction = SliderDirection::left_to_right;

  float value() const { return value_; }
  float min_value() const { return min_value_; }
  float max_value() const { return max_value_; }
  bool whole_numbers() const { return whole_numbers_; }
  void set_value(float v);
  void set_value_without_notify(float v);
  // Re-clamps the value to the new range, notifying when it moves.
  void set_range(float min_value, float max_value);
  void set_whole_numbers(bool whole);
  float normalized_value() const;
  void set_normalized_value(float n);

  void pointer_down(Vec2 canvas_point) override;
  void pointer_drag(Vec2 canvas_point) override;
  // A press on a slider moves it; there is nothing more to click.
  bool click() override { return false; }
  // Scene values are clamped like any other, without running handlers.
  void awake() override;

  static void describe(TypeBuilder<Slider>& t);

 private:
  float clamp_value(float v) const;
  void set(float v, bool notify);
  void set_from_point(Vec2 canvas_point);

  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
};

}  // namespace bw
