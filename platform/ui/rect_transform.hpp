#pragma once
#include "platform/scene/registry.hpp"
#include "platform/ui/fwd.hpp"

namespace bw {

// An axis-aligned rectangle in canvas units: origin at the canvas's lower-left corner, y up.
struct Rect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // An empty or inverted rectangle contains nothing.
  bool contains(Vec2 p) const {
    return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

// Placement of a UI element inside its parent's rectangle: the anchors are fractions of the
// parent rectangle, so an element pinned to a corner or stretched along an edge keeps that as
// the parent resizes; size_delta is what the element adds to the anchors' extent; the pivot
// (a fraction of the element) sits at anchored_position from the anchors' reference point.
// The object's local position (x, y) moves the element and its children from that place, in
// its parent's units, so a move of the object (a tween, an animation track) moves what is drawn
// and hit; the object's local scale (x, y) scales them about the pivot.
class RectTransform final : public Behaviour {
 public:
  Vec2 anchored_position{0, 0};
  Vec2 size_delta{100, 100};
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  // The layout rectangle, scales left out. A root canvas's object always spans the canvas.
  Rect rect() const;
  // What the element covers on its canvas, every scale from here up applied: the rectangle that
  // is drawn and hit.
  Rect canvas_rect() const;
  Vec2 size() const { return rect().size; }
  // The rectangle of the nearest parent with a RectTransform or a Canvas; empty when none.
  Rect parent_rect() const;
  // Changes size_delta so that the element gets `size` with its current anchors.
  void set_size(Vec2 size);
  // The root canvas this element lies in, if any.
  Canvas* canvas() const;

  static void describe(TypeBuilder<RectTransform>& t);

 private:
  // canvas point = offset + scale * layout point
  struct Mapping {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
  };
  Mapping to_canvas() const;
};

}  // namespace bw
