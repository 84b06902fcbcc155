#pragma once
#include "platform/scene/registry.hpp"
#include "platform/ui/fwd.hpp"

namespace bw {

// A UI behaviour that takes presses and drags: the selectables, the joystick and the look area.
// The UiSystem hands it the pointer it was pressed with until that pointer is released, in the
// canvas space of the canvas it lies in.
class PointerTarget : public Behaviour {
 public:
  // Whether a press would reach it now. A target that refuses still swallows the press, as a
  // locked button does.
  virtual bool accepts_pointer() const;
  virtual void pointer_down(Vec2 /*canvas_point*/) {}
  virtual void pointer_drag(Vec2 /*canvas_point*/) {}
  // `over`: the pointer came up over this target.
  virtual void pointer_up(Vec2 /*canvas_point*/, bool /*over*/) {}
};

}  // namespace bw
