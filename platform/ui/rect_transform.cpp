/*
 * Works out where a UI element lies, first as an unscaled layout rectangle and then as the area it
 * covers on its canvas. rect() resolves the anchors against parent_rect(), which calls the
 * parent's rect() in turn until a root canvas or the top of the tree ends the recursion.
 * to_canvas() climbs the same chain to gather scales, and canvas_rect() applies that mapping to
 * rect(). Nothing is cached, so each call sees the current fields and transforms.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/ui/canvas.hpp"

namespace bw {
namespace {

const Canvas* root_canvas_on(const Object& o) {
  const Canvas* c = o.get<Canvas>();
  return c != nullptr && c->is_root() ? c : nullptr;
}

// The nearest ancestor that lays out its children: a RectTransform or a Canvas.
const Object* layout_parent(const Object& o) {
  for (const Object* p = o.parent(); p != nullptr; p = p->parent())
    if (p->get<RectTransform>() != nullptr || p->get<Canvas>() != nullptr) return p;
  return nullptr;
}

}  // namespace

Rect RectTransform::parent_rect() const {
  const Object* p = layout_parent(*object());
  // Without a layout parent the anchors collapse to the origin, and rect() gets its size from
  // size_delta alone.
  if (p == nullptr) return {};
  if (const auto* rt = p->get<RectTransform>()) return rt->rect();
  return p->get<Canvas>()->rect();
}

Rect RectTransform::rect() const {
  if (const Canvas* c = root_canvas_on(*object())) return c->rect();
  const Rect parent = parent_rect();
  const Vec2 a_min = parent.min + parent.size * anchor_min;
  // With a parent 800 x 600 at the origin, default anchors, size and pivot, and anchored_position
  // (10, 0), both anchors fall on (400, 300), the pivot on (410, 300) and the lower-left corner on
  // (360, 250).
  const Vec2 a_max = parent.min + parent.size * anchor_max;
  const Vec2 size = (a_max - a_min) + size_delta;
  const Vec2 moved{object()->local_position().x, object()->local_position().y};
  const Vec2 pivot_point = a_min + (a_max - a_min) * pivot + anchored_position + moved;
  return {pivot_point - size * pivot, size};
}

void RectTransform::set_size(Vec2 size) {
  const Rect parent = parent_rect();
  // The inverse of the size sum in rect(): width 700 in an 800-wide parent with anchors 0 and 1
  // stores -100.
  size_delta = size - parent.size * (anchor_max - anchor_min);
}

RectTransform::Mapping RectTransform::to_canvas() const {
  if (root_canvas_on(*object()) != nullptr) return {};
  Mapping parent;
  if (const Object* p = layout_parent(*object()))
    if (const auto* rt = p->get<RectTransform>()) parent = rt->to_canvas();
  const Rect r = rect();
  // A pivot at x = 400 with own scale 2 and an identity parent gives offset -400 and scale 2, so
  // 400 stays put and 450 maps to 500.
  const Vec2 pivot_point = r.min + r.size * pivot;
  const Vec2 own{object()->local_scale().x, object()->local_scale().y};
  // Scaling about the pivot: p -> pivot + own * (p - pivot), then the parent's mapping.
  return {parent.offset + parent.scale * pivot_point * (Vec2(1, 1) - own), parent.scale * own};
}

Rect RectTransform::canvas_rect() const {
  const Rect r = rect();
  const Mapping m = to_canvas();
  const Vec2 a = m.offset + m.scale * r.min;
  const Vec2 b = m.offset + m.scale * r.max();
  // A negative scale swaps the mapped corners; min and abs restore a rectangle that contains() can
  // accept.
  return {glm::min(a, b), glm::abs(b - a)};
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the top, so the outermost canvas replaces any nested one found earlier.
  for (const Object* o = object(); o != nullptr; o = o->parent())
    if (auto* c = o->get<Canvas>()) found = c;
  return found;
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.field<&RectTransform::anchored_position>("anchored_position", "pivot's offset from the anchors' reference point")
      .field<&RectTransform::size_delta>("size_delta", "size added to the extent between the anchors")
      .field<&RectTransform::anchor_min>("anchor_min", "lower-left anchor as a fraction of the parent rectangle")
      .field<&RectTransform::anchor_max>("anchor_max", "upper-right anchor as a fraction of the parent rectangle")
      .field<&RectTransform::pivot>("pivot", "point of the element, as a fraction of its size, placed at the anchored position");
}

}  // namespace bw
