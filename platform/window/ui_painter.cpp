/*
 * Turns the canvases into one batch of 2D quads and then draws it. collect() walks each canvas
 * from its object down through the children, adding a parent's quads before those of its children,
 * and flush() ends the batch that collect() began. Images find their GL texture by sprite name,
 * while words go through a font, a cached layout and that font's atlas texture. Screen positions
 * are pixels with y growing downwards, whereas canvas and texture coordinates grow upwards, so
 * several steps flip one axis. The frame counter advanced by collect() stamps each layout used,
 * which is how flush() finds stale ones.
 */
#include "platform/window/ui_painter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/core/text.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite_catalog.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/window/assets.hpp"

namespace bw {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

Color with_alpha(Color c, float a) {
  c.a = a;
  return c;
}

// Alpha is left alone, so a pressed control gets darker without becoming more see-through.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The look of a control by state, as a tint of its own picture.
Color state_tint(VisualState s, Color c) {
  // Highlighting mixes in 8% white (0.5 becomes 0.54). Disabling squeezes the range towards grey,
  // so 0 becomes 0.2 and 1 becomes 0.75, and also cuts alpha to 60%.
  switch (s) {
    case VisualState::normal:
      return c;
    case VisualState::highlighted:
      return {std::min(1.0f, c.r * 0.92f + 0.08f), std::min(1.0f, c.g * 0.92f + 0.08f), std::min(1.0f, c.b * 0.92f + 0.08f), c.a};
    case VisualState::pressed:
      return scaled(c, 0.72f);
    case VisualState::disabled:
      return {c.r * 0.55f + 0.2f, c.g * 0.55f + 0.2f, c.b * 0.55f + 0.2f, c.a * 0.6f};
  }
  return c;
}

// Needs the values of TextAlignment to run row by row through a 3 by 3 grid: value 5 gives h = 1
// (5 % 3 = 2) and v = 0.5 (5 / 3 = 1).
void align(TextAlignment a, float& h, float& v) {
  const int i = static_cast<int>(a);
  h = static_cast<float>(i % 3) * 0.5f;
  v = static_cast<float>(i / 3) * 0.5f;
}

}  // namespace

Font* FontSet::get(const std::string& name) {
  // Entries go by the name asked for, so "" and "default" each load their own Font. The set owns
  // them, and atlases_ uses their addresses as keys, so a font must not be replaced while its
  // textures are kept.
  auto it = fonts_.find(name);
  if (it != fonts_.end()) return it->second.get();
  std::string file = name;
  if (name.empty() || name == "default")
    file = "DejaVuSans";
  else if (name == "bold")
    file = "DejaVuSans-Bold";
  else if (name == "mono")
    file = "DejaVuSansMono";
  else if (name == "serif")
    file = "DejaVuSerif";
  std::string why;
  auto font = Font::load(font_dir() / (file + ".ttf"), why);
  if (!font && !name.empty()) {
    log_warning("font \"", name, "\": ", why, "; using DejaVu Sans");
    Font* fallback = get("");
    fonts_[name] = nullptr;
    return fallback;
  }
  // The null pointer is stored below as well, so a missing interface font is reported once and
  // later calls for "" return null straight away. Callers have to check for it.
  if (!font) log_warning("no interface font: ", why);
  Font* raw = font.get();
  fonts_[name] = std::move(font);
  return raw;
}

GLuint FontSet::atlas_texture(Font& font, int atlas) {
  // The first use creates an empty entry. Its version of 0 could equal the atlas's own, which is
  // why the test below also asks whether a texture exists.
  Uploaded& u = atlases_[{&font, atlas}];
  const Font::Atlas& a = font.atlas(atlas);
  if (u.texture && u.version == a.version) return u.texture.get();
  if (!u.texture) u.texture = gl::make_texture();
  glBindTexture(GL_TEXTURE_2D, u.texture.get());
  // Coverage is one byte a pixel and rows are packed. GL's default alignment of 4 would skew an
  // atlas whose width is not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE, a.coverage.data());
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which the
  // texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage becomes alpha of white, so letters share the picture shader.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  u.version = a.version;
  return u.texture.get();
}

// Finds the texture of a sprite and, through border_px, the border that makes draw_image() choose
// nine slices. Only generated sprites have one; for the others it stays 0.
GLuint UiPainter::sprite_texture(const Frame& f, const std::string& sprite, float* border_px) {
  *border_px = 0;
  // An image without a sprite becomes a plain rectangle in its own colour.
  if (sprite.empty()) return batch_.white();
  const SpriteCatalog* catalog = f.world->facility<SpriteCatalog>();
  const SpriteCatalog::Sprite* s = catalog != nullptr ? catalog->find(sprite) : nullptr;
  // The catalog may send a sprite to another texture; otherwise the sprite's name serves as the
  // texture's name. The border is still looked up by the sprite's name.
  const std::string& texture = s != nullptr && !s->texture.empty() ? s->texture : sprite;
  if (const SpriteRecipe* recipe = find_generated_sprite(sprite)) *border_px = recipe->border;
  const std::uint32_t index = textures_.get(texture, f.world->facility<TextureLibrary>());
  return index == 0 ? batch_.white() : textures_.renderer().gl_texture(index);
}

// border and tex_size share one unit, since only their ratio picks the texture part: 16 of 128 and
// 32 of 256 both give 0.125. On screen the border is at most half of either side, so a panel 20
// pixels high with a border of 16 gets corners of 10 that meet in the middle instead of
// overlapping.
void UiPainter::nine_slice(Vec2 p0, Vec2 p1, float border, Vec2 tex_size, const Color& c, GLuint tex) {
  const float b = std::min({border, (p1.x - p0.x) * 0.5f, (p1.y - p0.y) * 0.5f});
  const Vec2 ub(border / tex_size.x, border / tex_size.y);
  const float xs[4] = {p0.x, p0.x + b, p1.x - b, p1.x};
  const float ys[4] = {p0.y, p0.y + b, p1.y - b, p1.y};
  // Texture v runs bottom to top, the screen top to bottom.
  const float us[4] = {0, ub.x, 1 - ub.x, 1};
  const float vs[4] = {1, 1 - ub.y, ub.y, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      batch_.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c, tex);
}

void UiPainter::draw_image(const Frame& f, const Image& img, Vec2 p0, Vec2 p1, Color c) {
  float border = 0;
  const GLuint tex = sprite_texture(f, img.active_sprite(), &border);
  const float amount = img.fill_amount();
  switch (img.fill_method) {
    case FillMethod::none:
      // Borders are measured on a picture taken as 128 pixels wide. Scaling both numbers keeps the
      // texture part fixed while the corners grow with the canvas.
      if (border > 0)
        nine_slice(p0, p1, border * f.scale, Vec2(128.0f * f.scale), c, tex);
      else
        batch_.quad(p0, p1, {0, 1}, {1, 0}, c, tex);
      break;
    case FillMethod::horizontal:
      // The picture is cut off, not squeezed: a quarter of a 200 pixel bar draws 50 pixels with u
      // from 0 to 0.25.
      if (amount > 0) batch_.quad(p0, {p0.x + (p1.x - p0.x) * amount, p1.y}, {0, 1}, {amount, 0}, c, tex);
      break;
    case FillMethod::vertical:
      // Fills from the bottom edge up, so the top edge moves and takes v = amount.
      if (amount > 0) batch_.quad({p0.x, p1.y - (p1.y - p0.y) * amount}, p1, {0, amount}, {1, 0}, c, tex);
      break;
    case FillMethod::radial360: {
      if (amount <= 0) break;
      // Clockwise from the top: a fan from the centre along the rectangle's edge.
      const Vec2 centre = (p0 + p1) * 0.5f, half = (p1 - p0) * 0.5f;
      std::vector<Vec2> ring, ring_uv;
      // A full turn has 64 steps, a quarter 16, and a sliver still gets 2. At a full turn, step 8
      // falls on 45 degrees and so hits the corner exactly.
      const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
      for (int i = 0; i <= steps; ++i) {
        const float a = 2 * pi * amount * static_cast<float>(i) / static_cast<float>(steps);
        // With y pointing down, angle 0 gives (0, -1), the top, and a quarter turn gives (1, 0),
        // the right.
        Vec2 d(std::sin(a), -std::cos(a));
        // Push the direction out to the rectangle's border so the whole picture fills at 1.
        const float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        // The larger part of a unit vector is at least about 0.707, so k never divides by zero. At
        // 45 degrees d becomes (1, -1), the top right corner.
        d *= k;
        ring.push_back(centre + d * half);
        ring_uv.push_back({0.5f + 0.5f * d.x, 0.5f - 0.5f * d.y});
      }
      batch_.fan(centre, {0.5f, 0.5f}, ring, ring_uv, c, tex);
      break;
    }
  }
}

void UiPainter::text(const std::string& s, const std::string& font_name, float size_px, Vec2 p0, Vec2 p1, float h_align,
                     float v_align, const Color& c, bool wrap) {
  if (s.empty() || size_px < 1 || c.a <= 0) return;
  Font* font = fonts_.get(font_name);
  if (font == nullptr) return;
  const TextBox box{p1.x - p0.x, p1.y - p0.y, h_align, v_align, wrap, 1};
  // Laying out is the costly part of text; most labels stay the same for many frames.
  std::string key = font_name;
  // A separator keeps font name and words from running together, so "a" with "bc" and "ab" with
  // "c" get different keys.
  key += '\x1f';
  key += s;
  key += '\x1f';
  // Size counts in quarter pixels and the box in whole ones, so sizes 14.3 and 14.4 (both 57)
  // share the layout made first. Alignments are told apart in halves, the steps align() produces.
  key += std::to_string(static_cast<int>(size_px * 4)) + ':' + std::to_string(static_cast<int>(box.width)) + ':' +
         std::to_string(static_cast<int>(box.height)) + ':' + std::to_string(static_cast<int>(h_align * 2)) +
         std::to_string(static_cast<int>(v_align * 2)) + (wrap ? "w" : "n");
  auto it = layouts_.find(key);
  // Colour and position are not in the key. They are applied as the quads are added, so text that
  // moves or fades keeps its layout.
  if (it == layouts_.end()) it = layouts_.emplace(key, CachedLayout{font->layout(s, size_px, box), 0}).first;
  it->second.used = frame_;
  const TextLayout& l = it->second.layout;
  if (l.atlas < 0) return;
  // Asked for after laying out, so that atlas pixels changed by it are uploaded before the quads
  // are drawn.
  const GLuint tex = fonts_.atlas_texture(*font, l.atlas);
  for (const GlyphQuad& q : l.quads) batch_.quad(p0 + q.p0, p0 + q.p1, q.uv0, q.uv1, c, tex);
}

void UiPainter::draw_text(const Frame& f, const Text& t, Vec2 p0, Vec2 p1, Color c) {
  // The one place text meets the player's language: scene data and code alike write English.
  const std::string shown = t.shown();
  float h = 0, v = 0;
  align(t.alignment, h, v);
  const UiSystem* ui = f.world->facility<UiSystem>();
  const float base = static_cast<float>(t.font_size) * f.scale;
  float size = base * (ui != nullptr ? ui->text_scale() : 1.0f);
  // Larger text wraps in its box; a word too long for the box grows only as far as it fits, so
  // no word is broken that the normal size kept whole.
  if (Font* font = fonts_.get(t.font); font != nullptr && size > base) {
    const float room = p1.x - p0.x;
    std::size_t start = 0;
    while (start < shown.size()) {
      std::size_t end = shown.find_first_of(" \n", start);
      if (end == std::string::npos) end = shown.size();
      const float w = font->measure(shown.substr(start, end - start), size);
      // With room for 100 pixels, a word 120 wide at size 30 brings the size to 24; a wider one
      // stops at base. The size only goes down, so words already checked still fit and one pass is
      // enough.
      if (w > room * 0.96f && w > 0) size = std::max(base, size * room * 0.96f / w);
      start = end + 1;
    }
  }
  text(shown, t.font, size, p0, p1, h, v, c);
}

void UiPainter::draw_controls(const Frame& f, Object& o, Vec2 p0, Vec2 p1, float alpha) {
  if (const Slider* s = o.get<Slider>(); s != nullptr && s->active_and_enabled() && o.child_count() == 0) {
    // A slider the scene gave no pictures: a track, its filled part and a round handle.
    const bool horizontal = s->direction == SliderDirection::left_to_right || s->direction == SliderDirection::right_to_left;
    const float n = s->normalized_value();
    float b = 0;
    const GLuint pill = sprite_texture(f, "ui_pill", &b);
    const GLuint knob = sprite_texture(f, "ui_knob", &b);
    const Vec2 c = (p0 + p1) * 0.5f;
    const float thick = (horizontal ? p1.y - p0.y : p1.x - p0.x) * 0.35f;
    Vec2 t0 = horizontal ? Vec2(p0.x, c.y - thick * 0.5f) : Vec2(c.x - thick * 0.5f, p0.y);
    Vec2 t1 = horizontal ? Vec2(p1.x, c.y + thick * 0.5f) : Vec2(c.x + thick * 0.5f, p1.y);
    const Color dim = state_tint(s->visual_state(), Color{0.2f, 0.22f, 0.28f, 0.7f * alpha});
    // A border of 62 out of 128 makes the picture almost all corner. nine_slice() limits it to
    // half the thickness, so a track 14 pixels thick gets round ends of 7.
    nine_slice(t0, t1, 62, Vec2(128), dim, pill);
    Vec2 handle = c;
    // On a track from x = 100 to 300, n = 0.25 puts the handle at 150, or at 250 from right to
    // left. Bottom to top subtracts because screen y grows downwards.
    switch (s->direction) {
      case SliderDirection::left_to_right:
        handle = {p0.x + (p1.x - p0.x) * n, c.y};
        break;
      case SliderDirection::right_to_left:
        handle = {p1.x - (p1.x - p0.x) * n, c.y};
        break;
      case SliderDirection::bottom_to_top:
        handle = {c.x, p1.y - (p1.y - p0.y) * n};
        break;
      case SliderDirection::top_to_bottom:
        handle = {c.x, p0.y + (p1.y - p0.y) * n};
        break;
    }
    const Vec2 f0 = horizontal ? Vec2(std::min(t0.x, handle.x), t0.y) : Vec2(t0.x, std::min(handle.y, t1.y));
    const Vec2 f1 = horizontal ? Vec2(std::max(t0.x, handle.x), t1.y) : Vec2(t1.x, std::max(handle.y, t0.y));
    const Color accent = state_tint(s->visual_state(), Color{0.36f, 0.75f, 0.36f, alpha});
    if (n > 0)
      nine_slice(horizontal && s->direction == SliderDirection::left_to_right ? t0 : f0,
                 horizontal && s->direction == SliderDirection::left_to_right ? Vec2(handle.x, t1.y) : f1, 62, Vec2(128), accent,
                 pill);
    // A slider 40 pixels high has a track of 14 and a handle 39.2 across, just inside its height.
    const float r = thick * 1.4f;
    batch_.quad(handle - Vec2(r), handle + Vec2(r), {0, 1}, {1, 0},
                state_tint(s->visual_state(), with_alpha({1, 1, 1, 1}, alpha)), knob);
  }
  // Draws only the words and the caret. draw_object() calls this after the object's own images, so
  // they lie over its background.
  if (const InputField* field = o.get<InputField>(); field != nullptr && field->active_and_enabled()) {
    const float pad = 10 * f.scale;
    const float size = std::max(12.0f, (p1.y - p0.y) * 0.5f);
    const Vec2 a = p0 + Vec2(pad, 0), b = p1 - Vec2(pad, 0);
    // The placeholder is translated; what the player typed is shown as it is.
    if (field->text().empty()) {
      text(tr(field->placeholder), "", size, a, b, 0, 0.5f, Color{0.45f, 0.45f, 0.5f, alpha}, false);
    } else {
      text(field->text(), "", size, a, b, 0, 0.5f, Color{0.1f, 0.1f, 0.12f, alpha}, false);
    }
    // The caret shows for the first 0.6 of each second and sits after the last letter.
    if (field->focused() && std::fmod(f.time, 1.0) < 0.6) {
      Font* font = fonts_.get("");
      const float w = font != nullptr ? font->measure(field->text(), size) : 0;
      const float x = a.x + w + 2;
      const float cy = (p0.y + p1.y) * 0.5f;
      batch_.quad({x, cy - size * 0.55f}, {x + std::max(2.0f, f.scale * 2), cy + size * 0.55f}, {0, 0}, {1, 1},
                  Color{0.1f, 0.1f, 0.12f, alpha}, batch_.white());
    }
  }
}

void UiPainter::draw_object(const Frame& f, Object& o, Vec2 offset) {
  // Stops the whole subtree, as children are reached only from here.
  if (!o.active_in_hierarchy()) return;
  const RectTransform* rt = o.get<RectTransform>();
  const Rect r = rt != nullptr ? rt->canvas_rect() : f.canvas->rect();
  // Canvas y grows upwards, so the top left corner on the screen comes from min x and max y. The
  // offset is in screen pixels and is added after the conversion.
  const Vec2 screen0 = f.canvas->canvas_to_screen({r.min.x, r.max().y}, f.screen) + offset;
  const Vec2 screen1 = f.canvas->canvas_to_screen({r.max().x, r.min.y}, f.screen) + offset;
  const Selectable* control = o.get<Selectable>();
  const float group = group_alpha(o);
  // Behaviours draw in their own order, so an image listed before a text lies under it.
  for (const auto& b : o.behaviours()) {
    if (!b->active_and_enabled()) continue;
    if (const auto* img = dynamic_cast<const Image*>(b.get())) {
      Color c = with_alpha(img->color, img->color.a * group);
      Vec2 p0 = screen0, p1 = screen1;
      if (control != nullptr) {
        // Only images take the tint of the control's state; texts keep their colour.
        c = state_tint(control->visual_state(), c);
        if (control->visual_state() == VisualState::pressed) {
          // Pressed controls sink a little.
          const Vec2 centre = (p0 + p1) * 0.5f;
          // A button 200 pixels wide shrinks to 192, 4 from each side. Children work out their own
          // rectangles and do not shrink with it.
          p0 = centre + (p0 - centre) * 0.96f;
          p1 = centre + (p1 - centre) * 0.96f;
        }
      }
      draw_image(f, *img, p0, p1, c);
    } else if (const auto* t = dynamic_cast<const Text*>(b.get())) {
      draw_text(f, *t, screen0, screen1, with_alpha(t->color, t->color.a * group));
    }
  }
  draw_controls(f, o, screen0, screen1, group);
  // The joystick's knob follows the thumb: its handle offset, in the joystick's radius.
  const Joystick* stick = o.get<Joystick>();
  for (const auto& c : o.children()) {
    Vec2 child_offset = offset;
    if (stick != nullptr && stick->held()) {
      const std::string name = lower(c->name());
      if (name.find("knob") != std::string::npos || name.find("handle") != std::string::npos) {
        const float radius = stick->handle_range * 0.5f * std::min(screen1.x - screen0.x, screen1.y - screen0.y);
        // Handle y points up and screen y down, hence the minus. A stick 200 pixels square with a
        // range of 0.5 has a radius of 50, so a handle at (1, 0) moves the knob and its whole
        // subtree 50 pixels right.
        child_offset += Vec2(stick->handle().x, -stick->handle().y) * radius;
      }
    }
    if (!Canvas::starts_layer(*c)) draw_object(f, *c, child_offset);
  }
}

void UiPainter::draw(World& w, int width, int height, double real_time) {
  collect(w, width, height, real_time);
  flush();
}

void UiPainter::collect(World& w, int width, int height, double real_time) {
  // Counted before any text is gathered, so layouts used from here on carry the new number.
  ++frame_;
  batch_.begin(width, height);
  if (UiSystem* ui = w.facility<UiSystem>()) {
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (Canvas* c : ui->canvases()) {
      Frame f{&w, c, screen, c->scale_factor(screen), real_time};
      draw_object(f, *c->object(), Vec2(0));
    }
    // Added after the canvases to lie over them. Its scale is the tighter fit against 1280 by 720,
    // so 1920 by 1080 gives 1.5.
    if (auto ring = ui->focus_ring()) focus_ring(ring->first, ring->second, std::min(screen.x / 1280.0f, screen.y / 720.0f));
  }
}

void UiPainter::focus_ring(Vec2 p0, Vec2 p1, float scale) {
  // A bright band inside a dark one, so the ring shows on light and dark panels alike.
  const float t = std::max(2.0f, 3.0f * scale);
  // The side bars run between the top and bottom ones. Overlapping corners would show darker in
  // the translucent band.
  auto frame = [&](Vec2 a, Vec2 b, float w, const Color& c) {
    batch_.quad(a, {b.x, a.y + w}, {0, 0}, {1, 1}, c, batch_.white());
    batch_.quad({a.x, b.y - w}, b, {0, 0}, {1, 1}, c, batch_.white());
    batch_.quad({a.x, a.y + w}, {a.x + w, b.y - w}, {0, 0}, {1, 1}, c, batch_.white());
    batch_.quad({b.x - w, a.y + w}, {b.x, b.y - w}, {0, 0}, {1, 1}, c, batch_.white());
  };
  // At scale 1, t is 3: the dark band covers 9 to 6 pixels outside the control and the bright one
  // 6 to 1.5.
  frame(p0 - Vec2(3 * t), p1 + Vec2(3 * t), t, Color{0.05f, 0.05f, 0.08f, 0.9f});
  frame(p0 - Vec2(2 * t), p1 + Vec2(2 * t), t * 1.5f, Color{1.0f, 0.84f, 0.2f, 1.0f});
}

void UiPainter::flush() {
  batch_.end();
  // Layouts unused for more than 120 frames go, but only once there are over 512, so a busy screen
  // may hold more. Adding to used instead of subtracting from frame_ avoids unsigned wrap-around
  // in the first frames.
  if (layouts_.size() > 512) std::erase_if(layouts_, [&](const auto& e) { return e.second.used + 120 < frame_; });
}

}  // namespace bw
