#pragma once
#include <string>

#include "platform/ui/pointer_target.hpp"

namespace bw {

// The on-screen joystick of the touch controls. While held, the handle's offset from the
// joystick's centre, as a fraction of its radius (at most 1 long, 0 inside the dead zone),
// is written to the "Horizontal" and "Vertical" axes; release writes 0. Every frame while it is
// active it also writes the preferences key "ispressing": 1 while held, 0 otherwise, which the
// walking animation and the dust effect read.
class Joystick final : public PointerTarget {
 public:
  static constexpr const char* pressing_key = "ispressing";

  float dead_zone = 0.0f;     // fraction of the radius
  float handle_range = 1.0f;  // radius as a fraction of half the joystick's smaller side
  std::string horizontal_axis = "Horizontal";
  std::string vertical_axis = "Vertical";

  // Canvas points. Without a RectTransform the first press point is the centre and the radius
  // is 100 units times handle_range.
  void press_down(Vec2 canvas_point);
  void drag(Vec2 canvas_point);
  void release();
  bool held() const { return held_; }
  Vec2 handle() const { return handle_; }

  void pointer_down(Vec2 p) override { press_down(p); }
  void pointer_drag(Vec2 p) override { drag(p); }
  void pointer_up(Vec2, bool) override { release(); }

  void update() override;
  // Hiding the controls mid-drag lets go, so the player does not keep walking.
  void on_disable() override;

  static void describe(TypeBuilder<Joystick>& t);

 private:
  void write_axes();

  bool held_ = false;
  Vec2 centre_{0, 0};
  float radius_ = 100.0f;
  Vec2 handle_{0, 0};
};

}  // namespace bw
