#pragma once
#include <string>

#include "platform/ui/pointer_target.hpp"

namespace bw {

// The look pad of the touch controls: dragging over it adds the movement since the last drag,
// times sensitivity, to the "Mouse X" and "Mouse Y" axes for this frame only, so the axes read
// 0 in frames without movement.
class LookArea final : public PointerTarget {
 public:
  float sensitivity = 0.1f;  // axis units per canvas unit dragged
  std::string horizontal_axis = "Mouse X";
  std::string vertical_axis = "Mouse Y";

  void press_down(Vec2 canvas_point);
  void drag(Vec2 canvas_point);
  void release() { held_ = false; }
  bool held() const { return held_; }

  void pointer_down(Vec2 p) override { press_down(p); }
  void pointer_drag(Vec2 p) override { drag(p); }
  void pointer_up(Vec2, bool) override { release(); }
  void on_disable() override { release(); }

  static void describe(TypeBuilder<LookArea>& t);

 private:
  bool held_ = false;
  Vec2 last_{0, 0};
};

}  // namespace bw
