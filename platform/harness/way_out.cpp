#include "platform/harness/way_out.hpp"

#include <algorithm>

#include "platform/harness/harness.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {
namespace {

// The probe's frames are this short, so checking after every step leaves the game's clock,
// physics and timers where they would have been.
constexpr double probe_frame = 1e-4;
// Drawn at least this opaque, a graphic hides what lies under it.
constexpr float opaque_alpha = 0.9f;

bool within(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p != nullptr; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

void shown_controls(Object& o, std::vector<Object*>& out) {
  if (!o.active_in_hierarchy()) return;
  if (o.get<Selectable>() != nullptr) out.push_back(&o);
  for (const auto& c : o.children()) shown_controls(*c, out);
}

struct ScreenRect {
  Vec2 min, max;
  float area() const { return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y); }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

ScreenRect on_screen(const Canvas& c, const Rect& r) {
  const Vec2 a = c.canvas_to_screen(r.min), b = c.canvas_to_screen(r.max());
  return {glm::min(a, b), glm::max(a, b)};
}

ScreenRect overlap(const ScreenRect& a, const ScreenRect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

// Every shown control of the panel must take a press.
std::string unreachable(const Harness& h, Object& panel) {
  std::vector<Object*> controls;
  shown_controls(panel, controls);
  for (Object* c : controls)
    if (const PressResult r = h.can_press(c->path()); !r) return r.message;
  return {};
}

// An opaque picture drawn after the panel over a quarter of it or over one of its controls.
std::string covered(const Harness& h, Object& panel) {
  const auto* ui = const_cast<Harness&>(h).world().facility<UiSystem>();
  if (ui == nullptr) return {};
  const auto items = ui->draw_list();
  std::vector<Object*> controls;
  shown_controls(panel, controls);
  std::optional<ScreenRect> area;
  std::vector<Vec2> centres;
  bool after = false;
  for (const UiDrawItem& item : items) {
    Object* o = item.graphic->object();
    if (within(*o, panel)) {
      if (!area) {
        area = on_screen(*item.canvas, item.rect);
        for (Object* c : controls)
          if (const auto* rt = c->get<RectTransform>(); rt != nullptr && rt->canvas() != nullptr)
            centres.push_back(rt->canvas()->canvas_to_screen(rt->canvas_rect().center()));
      }
      after = true;
      continue;
    }
    if (!after || dynamic_cast<const Image*>(item.graphic) == nullptr || item.alpha < opaque_alpha) continue;
    const ScreenRect r = on_screen(*item.canvas, item.rect);
    const bool over_control = std::any_of(centres.begin(), centres.end(), [&](Vec2 p) { return r.contains(p); });
    if (over_control || overlap(r, *area).area() >= 0.25f * area->area())
      return panel.path() + " is hidden under " + o->path() + " (drawn over it at alpha " +
             std::to_string(item.alpha).substr(0, 4) + ")";
  }
  return {};
}

Object* first_modal(const Harness& h, const WayOutRules& rules, const WayOutRules::Modal** which) {
  for (const WayOutRules::Modal& m : rules.modals)
    if (h.active(m.path)) {
      if (which != nullptr) *which = &m;
      return h.find(m.path);
    }
  return nullptr;
}

}  // namespace

bool level_in_play(const Harness& h, const WayOutRules& rules) {
  return !rules.in_play.empty() && h.active(rules.in_play) && first_modal(h, rules, nullptr) == nullptr;
}

std::string check_way_out(Harness& h, const WayOutRules& rules) {
  // An advertisement on screen has its own way out (its close button).
  if (h.ads().showing()) return {};
  const WayOutRules::Modal* modal = nullptr;
  if (Object* panel = first_modal(h, rules, &modal)) {
    if (std::string why = unreachable(h, *panel); !why.empty()) return why;
    if (modal->see_through_none)
      if (std::string why = covered(h, *panel); !why.empty()) return why;
    return {};
  }
  if (!level_in_play(h, rules) || rules.pause_dialog.empty()) return {};
  // A dialog of the level with a way back a press reaches (a closable objective) takes the back
  // key first: it is a way on of its own.
  if (const UiSystem* ui = h.world().facility<UiSystem>()) {
    const auto reachable = ui->focusable();
    if (std::any_of(reachable.begin(), reachable.end(), [](const Selectable* s) { return s->cancel; })) return {};
  }
  h.key(Key::back);
  h.engine().frame(probe_frame);
  if (!h.active(rules.pause_dialog)) return "the back key does not open " + rules.pause_dialog;
  for (const std::string& path : rules.pause_ways_out)
    if (const PressResult r = h.can_press(path); !r) return "paused, " + r.message;
  if (const PressResult r = h.press(rules.resume); !r) return "paused, " + r.message;
  h.engine().frame(probe_frame);
  if (h.active(rules.pause_dialog)) return rules.resume + " does not close " + rules.pause_dialog;
  return {};
}

}  // namespace bw
