/*
 * Orders the canvases, lists what they draw, and routes pointer and typing events to the controls
 * on them. Drawing walks canvases and objects from back to front, and hit testing walks the same
 * order backwards, so what is seen on top is pressed first. A press records its target and canvas
 * in held_ by pointer id; moves and the release go to that record, wherever the pointer is by
 * then. Typing goes to the single field in focused_, until submit ends the entry.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer_target.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {
namespace {

// Active objects of a canvas tree in drawing order (parents first, siblings in order), leaving
// out the nested canvases that are layers of their own.
void collect(Object& o, std::vector<Object*>& out) {
  if (!o.active_in_hierarchy()) return;
  out.push_back(&o);
  for (const auto& c : o.children())
    if (!Canvas::starts_layer(*c)) collect(*c, out);
}

// An object stops a press through a graphic marked raycast_target or through a pointer target,
// which needs no graphic. Disabled behaviours do not count.
bool takes_raycasts(const Object& o) {
  for (const auto& b : o.behaviours()) {
    if (!b->active_and_enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(b.get()); g != nullptr && g->raycast_target) return true;
    if (dynamic_cast<const PointerTarget*>(b.get()) != nullptr) return true;
  }
  return false;
}

// The nearest enabled pointer target on `o` or above it, within the canvas tree.
PointerTarget* handler_for(Object& o, const Object& canvas_object) {
  // A press on a label inside a button climbs from the label to the button.
  for (Object* p = &o; p != nullptr; p = p->parent()) {
    for (const auto& b : p->behaviours())
      if (auto* t = dynamic_cast<PointerTarget*>(b.get()); t != nullptr && t->active_and_enabled()) return t;
    // The canvas's own object is still searched, but nothing above it, which belongs to another
    // layer.
    if (p == &canvas_object) break;
  }
  return nullptr;
}

}  // namespace

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_.snapshot())
    if (c->is_layer() && c->active_and_enabled()) out.push_back(c);
  // Lowest sort_order first, so the last canvas is on top; equal orders keep their snapshot order.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

std::vector<UiDrawItem> UiSystem::draw_list() const {
  std::vector<UiDrawItem> items;
  for (Canvas* c : canvases()) {
    std::vector<Object*> objects;
    collect(*c->object(), objects);
    for (Object* o : objects) {
      const RectTransform* rt = o->get<RectTransform>();
      for (const auto& b : o->behaviours()) {
        auto* g = dynamic_cast<Graphic*>(b.get());
        if (g == nullptr || !g->active_and_enabled()) continue;
        // A graphic without a RectTransform fills its canvas when drawn, though hit testing passes
        // over it.
        const Rect r = rt != nullptr ? rt->canvas_rect() : c->rect();
        items.push_back({g, c, r, g->effective_alpha()});
      }
    }
  }
  return items;
}

UiSystem::Hit UiSystem::hit(const std::function<Vec2(const Canvas&)>& to_canvas) const {
  auto all = canvases();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Canvas* c = *it;
    const Vec2 p = to_canvas(*c);
    std::vector<Object*> objects;
    collect(*c->object(), objects);
    for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
      const RectTransform* rt = (*o)->get<RectTransform>();
      if (rt == nullptr || !takes_raycasts(**o) || !group_blocks_raycasts(**o)) continue;
      if (!rt->canvas_rect().contains(p)) continue;
      PointerTarget* t = handler_for(**o, *c->object());
      // The search ends at the first object that blocks, even if its target refuses or it has
      // none. Canvas and object are still reported, so nothing beneath receives the press.
      return {t != nullptr && t->accepts_pointer() ? t : nullptr, c, *o};
    }
  }
  return {};
}

Vec2 UiSystem::to_canvas(const Canvas& c, Vec2 screen_point) const {
  if (screen_size_) return c.screen_to_canvas(screen_point, *screen_size_);
  // With no screen size set, screen points count as reference units and only y is flipped: at a
  // reference height of 600, y 100 becomes 500.
  return {screen_point.x, c.space().reference_resolution.y - screen_point.y};
}

UiSystem::Hit UiSystem::hit_screen(Vec2 s) const {
  return hit([&](const Canvas& c) { return to_canvas(c, s); });
}

PointerTarget* UiSystem::hit_test(Vec2 p) const {
  return hit([p](const Canvas&) { return p; }).target;
}

PointerTarget* UiSystem::hit_test_screen(Vec2 s) const { return hit_screen(s).target; }

Object* UiSystem::hit_object_screen(Vec2 s) const { return hit_screen(s).object; }

bool UiSystem::reaches(const PointerTarget& target) const {
  if (!target.active_and_enabled()) return false;
  const auto* rt = target.object()->get<RectTransform>();
  Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  // Only the centre is tested, so a target covered there, or one that refuses presses, is not
  // reached.
  return canvas != nullptr && hit_test_screen(canvas->canvas_to_screen(rt->canvas_rect().center())) == &target;
}

PointerTarget* UiSystem::click(Vec2 p) {
  PointerTarget* t = hit_test(p);
  if (t == nullptr) return nullptr;
  // A handler run by pointer_down may destroy the target; the reference then reads null, the
  // release is skipped and null is returned.
  Ref<PointerTarget> keep = t;
  t->pointer_down(p);
  if (keep) t->pointer_up(p, true);
  return keep.get();
}

PointerTarget* UiSystem::click_screen(Vec2 s) {
  pointer_used();
  const Hit h = hit_screen(s);
  if (h.target == nullptr) return nullptr;
  const Vec2 p = to_canvas(*h.canvas, s);
  Ref<PointerTarget> keep = h.target;
  h.target->pointer_down(p);
  if (keep) h.target->pointer_up(p, true);
  return keep.get();
}

void UiSystem::pointer_down(int id, Vec2 s) {
  pointer_up(id, s);  // a lost release must not leave a target held forever
  pointer_used();
  const Hit h = hit_screen(s);
  // A press anywhere else, empty space included, ends the entry before the new target hears of the
  // press.
  if (focused_ && h.target != focused_.get()) submit();
  if (h.target == nullptr) return;
  held_[id] = {h.target, h.canvas};
  h.target->pointer_down(to_canvas(*h.canvas, s));
}

void UiSystem::pointer_move(int id, Vec2 s) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  PointerTarget* t = it->second.target.get();
  Canvas* c = it->second.canvas.get();
  // The target or its canvas went away during the drag, so the record is dropped and later moves
  // do nothing.
  if (t == nullptr || c == nullptr) {
    held_.erase(it);
    return;
  }
  t->pointer_drag(to_canvas(*c, s));
}

void UiSystem::pointer_up(int id, Vec2 s) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  const Held held = it->second;
  // Erased before any callback runs, so handlers that press, release or load a scene find this
  // pointer already free.
  held_.erase(it);
  PointerTarget* t = held.target.get();
  Canvas* c = held.canvas.get();
  if (t == nullptr || c == nullptr) return;
  // Tested against what is on top now: a target that has since been covered or locked gets over as
  // false.
  const bool over = hit_screen(s).target == t;
  if (over && click_observer_) click_observer_(*t);
  t->pointer_up(to_canvas(*c, s), over);
}

void UiSystem::hover(Vec2 s) {
  pointer_used();
  auto* now = dynamic_cast<Selectable*>(hit_screen(s).target);
  // Only a change of control clears the old highlight; moving onto empty space clears it too, as
  // now is null.
  if (Selectable* before = hovered_.get(); before != nullptr && before != now) before->set_highlighted(false);
  if (now != nullptr) now->set_highlighted(true);
  hovered_ = now;
}

PointerTarget* UiSystem::pressed_target(int id) const {
  auto it = held_.find(id);
  return it == held_.end() ? nullptr : it->second.target.get();
}

void UiSystem::focus(InputField* field) { focused_ = field; }
InputField* UiSystem::focused() const { return focused_.get(); }

void UiSystem::type_text(std::string_view chars) {
  if (InputField* f = focused_.get()) f->type_text(chars);
}

void UiSystem::backspace() {
  if (InputField* f = focused_.get()) f->backspace();
}

void UiSystem::submit() {
  InputField* f = focused_.get();
  // Cleared before end_edit, so a handler that focuses another field keeps that focus.
  focused_.reset();
  if (f != nullptr) f->end_edit();
}

void UiSystem::scene_loaded(World&) {
  // Presses and entries in progress are dropped silently: no pointer_up and no end_edit runs for
  // them here.
  held_.clear();
  hovered_.reset();
  focused_.reset();
  focus_target_.reset();
  pressed_before_.clear();
}

}  // namespace bw
