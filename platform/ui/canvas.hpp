#pragma once
#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw {

// The root of a UI tree, drawn over the 3D view. Canvas space is in canvas units with the origin
// at the lower-left corner, y up. Its scale follows the screen's ratio to the reference
// resolution: by default it blends the width and height ratios geometrically, by
// match_width_or_height (0 width, 1 height); with expand it takes the smaller ratio, so the
// whole reference rectangle always fits on screen and the canvas grows along the longer side
// instead of cutting elements off at other aspect ratios. Without a screen size (headless) the
// canvas is exactly its reference resolution.
//
// A nested canvas lays out as a plain element of the canvas above it. With override_sorting it
// is drawn and hit-tested as a layer of its own among the root canvases, at its own sort_order
// (still in the space of its root canvas, and shown only while its parents are): a control that
// must stay above every panel (the pause button) keeps its place in the tree.
class Canvas final : public Behaviour {
 public:
  TrackedSlot tracked;  // its place in the facility's list
  Vec2 reference_resolution{1280, 720};
  int sort_order = 0;  // higher draws on top
  float match_width_or_height = 0.5f;
  bool expand = false;
  bool override_sorting = false;  // nested only: a layer of its own at sort_order

  // No Canvas above it: it has a space of its own. Nested canvases lay out as plain elements.
  bool is_root() const;
  // Drawn as a layer of its own: a root canvas, or a nested one that overrides the sorting.
  bool is_layer() const;
  // The root canvas whose space it lays out and converts points in (itself when a root).
  const Canvas& space() const;
  // Whether `o` starts a layer of its own below the canvas tree being walked (its subtree is
  // drawn and hit-tested with that layer, not with the tree).
  static bool starts_layer(const Object& o);
  Vec2 size() const;
  Rect rect() const { return {{0, 0}, size()}; }

  float scale_factor(Vec2 screen_size) const;
  // Screen points are window pixels with the origin at the top-left corner, y down.
  Vec2 screen_to_canvas(Vec2 screen_point, Vec2 screen_size) const;
  Vec2 canvas_to_screen(Vec2 canvas_point, Vec2 screen_size) const;
  // The same, with the screen size the UiSystem knows (or none: the reference resolution).
  Vec2 screen_to_canvas(Vec2 screen_point) const;
  Vec2 canvas_to_screen(Vec2 canvas_point) const;

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<Canvas>& t);

 private:
  Vec2 screen_or_reference() const;
};

}  // namespace bw
