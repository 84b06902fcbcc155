#include "platform/ui/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace bw {
namespace {

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(const Color& c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

// `top` blended over `below`, both kept premultiplied by their alpha.
Color over(const Color& top, const Color& below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), a + below.a * (1 - a)};
}

// `under` is premultiplied (what over() builds up from nothing): seen in front of `view`.
Color on_view(const Color& under, const Color& view) {
  const float k = 1 - std::clamp(under.a, 0.0f, 1.0f);
  return {under.r + view.r * k, under.g + view.g * k, under.b + view.b * k, 1};
}

std::string hex(const Color& c) {
  char s[8];
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(s, sizeof s, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return s;
}

// Pictures that fill their rectangle (a plain fill or a panel, button or pill); a ring, a knob or
// an icon leaves most of it to what is under it.
bool fills(const Image& img) {
  const std::string& s = img.active_sprite();
  return s.empty() || s == "ui_panel" || s == "ui_button" || s == "ui_pill";
}

// The colour drawn under `p` by `o` and, when shown, everything below it.
void paint_subtree(const Object& o, Vec2 p, Color& under) {
  if (!o.active_self()) return;
  if (const auto* rt = o.get<RectTransform>(); rt != nullptr && rt->canvas_rect().contains(p))
    for (const auto& b : o.behaviours())
      if (const auto* img = dynamic_cast<const Image*>(b.get()); img != nullptr && b->enabled() && fills(*img))
        under = over(img->color, under);
  for (const auto& c : o.children()) paint_subtree(*c, p, under);
}

// What is drawn under the text on `t`: up the tree from the root, each ancestor's own fills, then
// its children before the one on the way.
Color behind(const Object& t, Vec2 p) {
  std::vector<const Object*> line;
  for (const Object* o = &t; o != nullptr; o = o->parent()) line.insert(line.begin(), o);
  Color under{0, 0, 0, 0};
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Object& o = *line[i];
    const auto* rt = o.get<RectTransform>();
    if (rt == nullptr || rt->canvas_rect().contains(p))
      for (const auto& b : o.behaviours())
        if (const auto* img = dynamic_cast<const Image*>(b.get()); img != nullptr && b->enabled() && fills(*img))
          under = over(img->color, under);
    // A canvas's children are its screens, one shown at a time whatever the data starts with:
    // what lies under a text is within its own screen
    // (a plain backdrop with nothing in it stays).
    if (i + 1 == line.size()) continue;
    const bool screens = o.get<Canvas>() != nullptr;
    for (const auto& c : o.children()) {
      if (c.get() == line[i + 1]) break;
      if (!screens || c->child_count() == 0) paint_subtree(*c, p, under);
    }
  }
  return under;
}

void check(const Object& o, float least, std::vector<ContrastProblem>& out) {
  for (const auto& b : o.behaviours()) {
    const auto* t = dynamic_cast<const Text*>(b.get());
    const auto* rt = o.get<RectTransform>();
    if (t == nullptr || rt == nullptr || !b->enabled() || t->color.a <= 0) continue;
    const Color panel = behind(o, rt->canvas_rect().center());
    const std::string quoted = t->text.empty() ? "(set at run time)" : "\"" + t->text.substr(0, 40) + "\"";
    // Where the panels let the 3D view through, the view may be anything: the worse of a black
    // and a white one counts.
    float ratio = 21;
    Color shown_panel = panel;
    for (const Color& view : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}) {
      const Color p = on_view(panel, view);
      const float r = contrast_ratio(over(t->color, p), p);
      if (r < ratio) {
        ratio = r;
        shown_panel = p;
      }
    }
    if (ratio + 1e-3f >= least) continue;
    char r[16];
    std::snprintf(r, sizeof r, "%.1f", ratio);
    char need[16];
    std::snprintf(need, sizeof need, "%.1f", least);
    if (panel.a < 0.05f)
      out.push_back({o.path(), "text " + quoted + " (" + hex(t->color) + ") stands over the 3D view with no panel behind it: " +
                                   "as little as " + r + ":1 over a light view; give it a panel (text needs " + need + ":1)"});
    else
      out.push_back({o.path(), "text " + quoted + " (" + hex(t->color) + ") over " + hex(shown_panel) + " has a contrast of " +
                                   r + ":1; text needs " + need + ":1"});
  }
  for (const auto& c : o.children()) check(*c, least, out);
}

}  // namespace

float contrast_ratio(const Color& a, const Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<ContrastProblem> contrast_problems(const Object& root, float least) {
  std::vector<ContrastProblem> out;
  check(root, least, out);
  return out;
}

}  // namespace bw
