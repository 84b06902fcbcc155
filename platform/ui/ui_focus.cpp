// The UiSystem's keyboard and controller focus: which controls the ring can reach, how it moves
// between them, and the keys that move and press it.
#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {
namespace {

void collect_selectables(Object& o, std::vector<Selectable*>& out) {
  if (!o.active_in_hierarchy()) return;
  for (const auto& b : o.behaviours())
    if (auto* s = dynamic_cast<Selectable*>(b.get()); s != nullptr && s->active_and_enabled()) out.push_back(s);
  for (const auto& c : o.children()) collect_selectables(*c, out);
}

// A control's rectangle in screen pixels (y down), where canvases of different scales compare.
struct ScreenRect {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
};

std::optional<ScreenRect> screen_rect(const Selectable& s) {
  const auto* rt = s.object()->get<RectTransform>();
  Canvas* c = rt != nullptr ? rt->canvas() : nullptr;
  if (c == nullptr) return std::nullopt;
  const Rect r = rt->canvas_rect();
  if (r.size.x <= 0 || r.size.y <= 0) return std::nullopt;
  const Vec2 a = c->canvas_to_screen({r.min.x, r.max().y});
  const Vec2 b = c->canvas_to_screen({r.max().x, r.min.y});
  return ScreenRect{glm::min(a, b), glm::max(a, b)};
}

// Rows top to bottom (centres within half the smaller height share a row), each left to right.
void reading_order(std::vector<std::pair<Selectable*, ScreenRect>>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.second.center().y < b.second.center().y; });
  std::size_t row = 0;
  for (std::size_t i = 1; i <= items.size(); ++i) {
    const bool ends = i == items.size() || [&] {
      const ScreenRect& first = items[row].second;
      const ScreenRect& next = items[i].second;
      const float h = std::min(first.max.y - first.min.y, next.max.y - next.min.y);
      return next.center().y - first.center().y > 0.5f * h;
    }();
    if (!ends) continue;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(row), items.begin() + static_cast<std::ptrdiff_t>(i),
                     [](const auto& a, const auto& b) { return a.second.center().x < b.second.center().x; });
    row = i;
  }
}

Vec2 direction_of(UiSystem::Move m) {
  switch (m) {
    case UiSystem::Move::up:
      return {0, -1};
    case UiSystem::Move::down:
      return {0, 1};
    case UiSystem::Move::left:
      return {-1, 0};
    default:
      return {1, 0};
  }
}

}  // namespace

std::vector<Selectable*> UiSystem::focusable() const {
  std::vector<Selectable*> all;
  for (Canvas* c : canvases()) collect_selectables(*c->object(), all);
  std::vector<std::pair<Selectable*, ScreenRect>> items;
  for (Selectable* s : all) {
    if (!s->navigable || !s->accepts_pointer()) continue;
    const auto r = screen_rect(*s);
    // Reachable as a press is: a control under another screen or dialog is out of reach.
    if (r && hit_test_screen(r->center()) == s) items.emplace_back(s, *r);
  }
  reading_order(items);
  std::vector<Selectable*> out;
  out.reserve(items.size());
  for (const auto& [s, r] : items) out.push_back(s);
  return out;
}

Selectable* UiSystem::focus_target() const {
  const auto all = focusable();
  auto reachable = [&](Selectable* s) { return s != nullptr && std::find(all.begin(), all.end(), s) != all.end(); };
  if (Selectable* f = focus_target_.get(); reachable(f)) return f;
  // Back on a screen that a press left: the ring is where it was.
  for (auto it = pressed_before_.rbegin(); it != pressed_before_.rend(); ++it)
    if (reachable(it->get())) return it->get();
  // A screen opens where it says, else on its first choice, never on its way back.
  for (Selectable* s : all)
    if (s->focus_first) return s;
  for (Selectable* s : all)
    if (!s->cancel) return s;
  return all.empty() ? nullptr : all.front();
}

void UiSystem::set_focus_target(Selectable* s) { focus_target_ = s; }

bool UiSystem::move_focus(Move m) {
  Selectable* from = focus_target();
  if (from == nullptr) return false;
  focus_target_ = from;
  const auto all = focusable();
  if (m == Move::next || m == Move::previous) {
    auto it = std::find(all.begin(), all.end(), from);
    const auto i = static_cast<std::ptrdiff_t>(it - all.begin());
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    focus_target_ = all[static_cast<std::size_t>((i + (m == Move::next ? 1 : n - 1)) % n)];
    return focus_target_.get() != from;
  }
  if (auto* slider = dynamic_cast<Slider*>(from); slider != nullptr && (m == Move::left || m == Move::right)) {
    const float span = slider->max_value() - slider->min_value();
    const float step = slider->whole_numbers() ? 1.0f : span / 10.0f;
    const bool reversed =
        slider->direction == SliderDirection::right_to_left || slider->direction == SliderDirection::top_to_bottom;
    const float before = slider->value();
    slider->set_value(before + ((m == Move::right) != reversed ? step : -step));
    return slider->value() != before;
  }
  const auto here = screen_rect(*from);
  if (!here) return false;
  const Vec2 d = direction_of(m);
  const Vec2 across(std::abs(d.y), std::abs(d.x));
  Selectable* best = nullptr;
  int best_tier = 3;
  float best_score = 0;
  for (Selectable* s : all) {
    if (s == from) continue;
    const auto r = screen_rect(*s);
    if (!r) continue;
    const Vec2 v = r->center() - here->center();
    const float along = glm::dot(v, d);
    if (along <= 1.0f) continue;
    const float aside = std::abs(glm::dot(v, across));
    // Straight ahead (sharing a row or a column with it) comes first, then within 60 degrees of
    // the way, then anything that way at all: a control off to the side is never taken over
    // one ahead of it.
    const bool in_beam = glm::dot(glm::min(r->max, here->max) - glm::max(r->min, here->min), across) > 0;
    const int tier = in_beam ? 0 : aside <= 1.7f * along ? 1 : 2;
    const float score = along + 2.0f * aside;
    if (tier < best_tier || (tier == best_tier && score < best_score)) {
      best = s;
      best_tier = tier;
      best_score = score;
    }
  }
  if (best == nullptr) return false;
  focus_target_ = best;
  return true;
}

bool UiSystem::press_focused() {
  // Enter in the field being typed into ends the entry.
  if (focused_) {
    submit();
    return true;
  }
  Selectable* s = focus_target();
  if (s == nullptr) return false;
  focus_target_ = s;
  Ref<Selectable> pressed = s;
  s->click();
  // The press left its screen (a dialog opened, another screen came): remember where it was.
  const auto all = focusable();
  if (pressed && std::find(all.begin(), all.end(), pressed.get()) == all.end()) {
    pressed_before_.push_back(pressed);
    if (pressed_before_.size() > 16) pressed_before_.erase(pressed_before_.begin());
  }
  return true;
}

bool UiSystem::go_back() {
  const auto all = focusable();
  // The cancel control drawn last is on the topmost screen.
  Selectable* cancel = nullptr;
  for (Canvas* c : canvases()) {
    std::vector<Selectable*> in_canvas;
    collect_selectables(*c->object(), in_canvas);
    for (Selectable* s : in_canvas)
      if (s->cancel && std::find(all.begin(), all.end(), s) != all.end()) cancel = s;
  }
  if (cancel == nullptr) return false;
  if (focused_) submit();
  cancel->click();
  return true;
}

void UiSystem::pointer_used() {
  ring_shown_ = false;
  typing_ = false;
}

std::optional<std::pair<Vec2, Vec2>> UiSystem::focus_ring() const {
  if (!ring_shown_) return std::nullopt;
  Selectable* s = focus_target();
  if (s == nullptr) return std::nullopt;
  const auto r = screen_rect(*s);
  if (!r) return std::nullopt;
  return std::pair{r->min, r->max};
}

void UiSystem::input(World& w) {
  Input* in = w.facility<Input>();
  if (in == nullptr || capturing_keys) return;
  for (Key k : {Key::backspace, Key::num0, Key::num1, Key::num2, Key::num3, Key::num4, Key::num5, Key::num6, Key::num7, Key::num8,
                Key::num9})
    if (in->key_down(k)) {
      typing_ = true;
      ring_shown_ = false;
    }
  struct Step {
    Key key;
    Move move;
  };
  const Move tab = in->key(Key::shift) ? Move::previous : Move::next;
  for (const Step& step : {Step{Key::up, Move::up}, Step{Key::down, Move::down}, Step{Key::left, Move::left},
                           Step{Key::right, Move::right}, Step{Key::tab, tab}}) {
    if (!in->key_down(step.key)) continue;
    typing_ = false;
    // The first key after the mouse shows where the ring is before it moves it.
    if (!ring_shown_) {
      if (focus_target() != nullptr) ring_shown_ = true;
      continue;
    }
    move_focus(step.move);
  }
  for (Key k : {Key::enter, Key::space}) {
    // Space is a letter in a field being typed into; after digits Enter is the keypad's own.
    const bool for_us = k == Key::enter ? focused_ || !typing_ : !focused_ && !typing_;
    if (!in->key_down(k) || !for_us) continue;
    if (press_focused()) {
      ring_shown_ = true;
      in->consume_key(k);
    }
  }
  if (in->key_down(Key::back) && go_back()) in->consume_key(Key::back);
  // Start pauses a level through the back key's own path; over a screen with a way back it
  // does nothing, so it never leaves a screen by surprise.
  if (in->key_down(Key::start) && !in->key_down(Key::back)) {
    const auto all = focusable();
    if (std::none_of(all.begin(), all.end(), [](const Selectable* s) { return s->cancel; })) in->tap_key(Key::back);
  }
}

}  // namespace bw
