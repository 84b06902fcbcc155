/*
 * Converts between window pixels and canvas units and decides which canvases count as layers.
 * Conversions go through scale_factor(), which reads its settings from the topmost canvas found by
 * space(), so nested canvases share one scale. The overloads without a screen size ask the
 * UiSystem and fall back to the reference resolution. Enabling and disabling add and remove the
 * canvas there.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {

bool Canvas::is_root() const {
  for (const Object* p = object()->parent(); p != nullptr; p = p->parent())
    if (p->get<Canvas>() != nullptr) return false;
  return true;
}

bool Canvas::is_layer() const { return override_sorting || is_root(); }

// Keeps overwriting the result on the way up, so the last canvas found, the topmost, wins.
const Canvas& Canvas::space() const {
  const Canvas* root = this;
  for (const Object* p = object()->parent(); p != nullptr; p = p->parent())
    if (const Canvas* c = p->get<Canvas>()) root = c;
  return *root;
}

// Unlike is_layer(), this is false for a root and for a disabled canvas.
bool Canvas::starts_layer(const Object& o) {
  const Canvas* c = o.get<Canvas>();
  return c != nullptr && c->override_sorting && c->enabled() && !c->is_root();
}

float Canvas::scale_factor(Vec2 screen) const {
  const Canvas& s = space();
  const Vec2 ref = s.reference_resolution;
  // A zero or negative size would break the division or the logarithm below, so the scale is 1.
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  if (s.expand) return std::min(screen.x / ref.x, screen.y / ref.y);
  // Blending logarithms lets opposite ratios cancel: twice as wide and half as high at a match of
  // 0.5 gives w 1, h -1 and a scale of 1.
  const float w = std::log2(screen.x / ref.x);
  const float h = std::log2(screen.y / ref.y);
  const float m = std::clamp(s.match_width_or_height, 0.0f, 1.0f);
  return std::exp2(w + (h - w) * m);
}

Vec2 Canvas::screen_or_reference() const {
  const UiSystem* ui = world() != nullptr ? world()->facility<UiSystem>() : nullptr;
  if (ui != nullptr && ui->screen_size()) return *ui->screen_size();
  return space().reference_resolution;
}

Vec2 Canvas::size() const {
  const Vec2 screen = screen_or_reference();
  return screen / scale_factor(screen);
}

Vec2 Canvas::screen_to_canvas(Vec2 p, Vec2 screen) const {
  const float s = scale_factor(screen);
  // y flips before scaling: on a screen 1440 pixels high at scale 2, pixel row 0 becomes canvas y
  // 720.
  return {p.x / s, (screen.y - p.y) / s};
}

Vec2 Canvas::canvas_to_screen(Vec2 p, Vec2 screen) const {
  const float s = scale_factor(screen);
  return {p.x * s, screen.y - p.y * s};
}

Vec2 Canvas::screen_to_canvas(Vec2 p) const { return screen_to_canvas(p, screen_or_reference()); }
Vec2 Canvas::canvas_to_screen(Vec2 p) const { return canvas_to_screen(p, screen_or_reference()); }

void Canvas::on_enable() {
  if (auto* ui = world()->facility<UiSystem>()) ui->add_canvas(this);
}

void Canvas::on_disable() {
  if (auto* ui = world()->facility<UiSystem>()) ui->remove_canvas(this);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field<&Canvas::reference_resolution>("reference_resolution", "canvas size in units at a screen of that many pixels")
      .field<&Canvas::sort_order>("sort_order", "drawing order among canvases; higher is on top")
      .field<&Canvas::match_width_or_height>("match_width_or_height",
                                             "0 scales with the screen width, 1 with its height, between blends them")
      .field<&Canvas::expand>("expand", "scale by the smaller screen ratio so the whole reference rectangle stays on screen")
      .field<&Canvas::override_sorting>(
          "override_sorting", "nested: drawn and hit-tested as a layer of its own among the root canvases, at sort_order");
}

}  // namespace bw
