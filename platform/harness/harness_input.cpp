// Harness entry points that go through the engine models (buttons, texts, input axes).
#include "platform/harness/harness.hpp"
#include "platform/input/input.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {

namespace {

// Where a click on the control lands, in screen coordinates; empty with the reason when it has none.
std::optional<Vec2> centre_on_screen(const Object& o, std::string& why) {
  // A missing RectTransform and a RectTransform without a canvas both leave `canvas` null, so they
  // share one reason.
  const auto* rt = o.get<RectTransform>();
  Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) {
    why = o.path() + " is on no canvas";
    return std::nullopt;
  }
  // The rectangle is in canvas units, while the hit tests and the click take screen coordinates.
  return canvas->canvas_to_screen(rt->canvas_rect().center());
}

// The walk starts at `o` itself, so an object counts as within itself.
bool within(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p != nullptr; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

PressResult refused(std::string message) { return {false, std::move(message)}; }

}  // namespace

PressResult Harness::can_press(const std::string& path) const {
  const Object* o = find(path);
  if (o == nullptr) return refused("no pressable button at " + path + ": no such object");
  const auto* s = o->get<Selectable>();
  if (s == nullptr) return refused("no pressable button at " + path);
  if (!o->active_in_hierarchy()) return refused(path + " is not shown");
  // The video fills the window and takes every press, as the window's overlay does.
  if (engine_->ads().showing()) return refused(path + " is covered by the rewarded video");
  const auto* ui = engine_->world().facility<UiSystem>();
  if (ui == nullptr) return refused("no interface to press " + path + " in");
  std::string why;
  const auto at = centre_on_screen(*o, why);
  if (!at) return refused(why);
  const PointerTarget* t = ui->hit_test_screen(*at);
  if (t == s) return {true, {}};
  const Object* lands = ui->hit_object_screen(*at);
  if (lands == nullptr) return refused("a press at the centre of " + path + " reaches nothing");
  if (t == nullptr && within(*lands, *o)) return refused(path + " refuses the press (not interactable)");
  return refused(path + " is covered by " + lands->path());
}

PressResult Harness::press(const std::string& path) {
  PressResult r = can_press(path);
  if (!r) return r;
  std::string why;
  // Both dereferences here rest on can_press having just succeeded: the object, its canvas and the
  // UiSystem were all found.
  const auto at = centre_on_screen(*find(path), why);
  world().facility<UiSystem>()->click_screen(*at);
  return r;
}

// Skips the hit test, so a covered control can still be pressed; click() alone decides.
PressResult Harness::force_press(const std::string& path) {
  Object* o = find(path);
  if (o == nullptr) return refused("no pressable button at " + path + ": no such object");
  auto* s = o->get<Selectable>();
  if (s == nullptr) return refused("no pressable button at " + path);
  // The same call a click on the control ends in.
  if (!s->click()) return refused(path + " did not take the press (hidden or not interactable)");
  return {true, {}};
}

// The object's own Text wins over one in its children. A missing object and one without a text
// both give an empty string.
std::string Harness::text(const std::string& path) const {
  const Object* o = find(path);
  if (o == nullptr) return {};
  if (const auto* t = o->get<Text>()) return t->text;
  if (const auto* t = o->get_in_children<Text>(true)) return t->text;
  return {};
}

void Harness::set_axis(const std::string& name, float value) {
  if (auto* in = world().facility<Input>()) in->set_axis(name, value);
}

void Harness::key(Key k) {
  // As in the window: over a rewarded video, back, Enter and Space take its close button and
  // reach nothing beneath it.
  if (ads().showing() && (k == Key::back || k == Key::enter || k == Key::space)) {
    ads().close();
    return;
  }
  if (auto* in = world().facility<Input>()) in->tap_key(k);
}

// Asks only for a Selectable, so a hidden or covered control counts too, unlike in can_press.
bool Harness::pressable(const std::string& path) const {
  const Object* o = find(path);
  return o != nullptr && o->get<Selectable>() != nullptr;
}

}  // namespace bw
