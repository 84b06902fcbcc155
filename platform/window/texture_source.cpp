/*
 * Turns a one-line recipe into a picture: the recipe is split at whitespace, the first word picks
 * a branch, and the words after it are read by position as colours, numbers or lettering. A
 * left-out colour or number takes the branch's default, while a malformed one ends in nullopt with
 * the reason in `why`. Patterns, shapes and icons come from helpers elsewhere; horizons and
 * lettering are painted here pixel by pixel.
 */
#include "platform/window/texture_source.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/window/font.hpp"
#include "platform/window/shapes.hpp"

namespace bw {
namespace {

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::optional<float> number(const std::string& s) {
  float v = 0;
  // The word counts only if from_chars consumes it to the end: "8" gives 8, while "8px" and "+8"
  // give nullopt.
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A picture for the sky dome: vertical gradient of `sky` with a silhouette along the bottom
// third, so the horizon says "town" or "mountains".
Picture horizon_picture(const Color& sky, const Color& ground, bool city) {
  const int w = 512, h = 256;
  Picture img(w, h);
  // One silhouette height per column, as a fraction of the picture's height measured up from the
  // bottom edge.
  std::vector<float> height(static_cast<std::size_t>(w));
  std::uint32_t state = 12345;
  auto rnd = [&] {
    // Unsigned arithmetic wraps, which the generator relies on. Dropping the low 8 bits leaves 24,
    // so the division by 2^24 gives a value from 0 up to but not including 1. The fixed seed makes
    // the skyline the same on each run.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  if (city) {
    for (int x = 0; x < w;) {
      // Buildings come out 12 to 41 columns wide. The inner loop advances x itself and cuts the
      // last building at the right edge.
      const int bw = 12 + static_cast<int>(rnd() * 30);
      const float bh = 0.53f + rnd() * 0.1f;
      for (int k = 0; k < bw && x < w; ++k, ++x) height[static_cast<std::size_t>(x)] = bh;
    }
  } else {
    for (int x = 0; x < w; ++x) {
      // u makes one full turn across the width and the sines below use whole-number frequencies,
      // so the ridge joins up where the left and right edges meet. The amplitudes add up to 0.12,
      // which keeps heights between 0.38 and 0.62.
      const float u = static_cast<float>(x) / static_cast<float>(w) * 6.2831853f;
      height[static_cast<std::size_t>(x)] =
          0.5f + 0.06f * std::sin(u * 2 + 1) + 0.04f * std::sin(u * 5 + 2) + 0.02f * std::sin(u * 11);
    }
  }
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(h - 1);  // 0 at the top of the picture
    for (int x = 0; x < w; ++x) {
      // The picture's middle row sits on the horizon; the silhouette rises just above it.
      const bool solid = v > 1.0f - height[static_cast<std::size_t>(x)];
      // The sky is full strength down to v = 0.1, has faded to 0.4 of the way from white at the
      // horizon (v = 0.5), and gets paler still in valleys below it.
      Color c = solid ? ground : lerp(Color{1, 1, 1, 1}, sky, std::min(1.0f, (0.5f - v) * 1.5f + 0.4f));
      // Integer division groups pixels into blocks 4 wide and 6 high, and one block in five is
      // lit, shifted by one from row to row. The limit on v keeps these windows above the horizon.
      if (solid && city && ((x / 4 + y / 6) % 5 == 0) && v < 0.49f) c = lerp(c, Color{1, 0.95f, 0.7f, 1}, 0.5f);
      img.set(x, y, c);
    }
  }
  return img;
}

}  // namespace

std::optional<Color> parse_colour(std::string_view t) {
  static const std::pair<const char*, Color> names[] = {{"white", {1, 1, 1, 1}},
                                                        {"black", {0, 0, 0, 1}},
                                                        {"red", {0.85f, 0.2f, 0.18f, 1}},
                                                        {"green", {0.3f, 0.7f, 0.3f, 1}},
                                                        {"blue", {0.2f, 0.4f, 0.85f, 1}},
                                                        {"yellow", {0.98f, 0.85f, 0.2f, 1}},
                                                        {"orange", {0.97f, 0.55f, 0.15f, 1}},
                                                        {"brown", {0.5f, 0.33f, 0.2f, 1}},
                                                        {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                        {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                        {"pink", {0.96f, 0.6f, 0.75f, 1}},
                                                        {"purple", {0.55f, 0.3f, 0.7f, 1}},
                                                        {"cyan", {0.3f, 0.8f, 0.9f, 1}},
                                                        {"sky", {0.45f, 0.68f, 0.95f, 1}},
                                                        {"navy", {0.12f, 0.16f, 0.4f, 1}},
                                                        {"clear", {1, 1, 1, 0}}};
  for (const auto& [n, c] : names)
    if (t == n) return c;
  if (t.empty() || t[0] != '#') return std::nullopt;
  std::string hex(t.substr(1));
  // The short form doubles its digits, so "#36c" becomes 3366cc.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  unsigned v = 0;
  const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
  if (ec != std::errc() || p != hex.data() + hex.size()) return std::nullopt;
  // Six digits gain an opaque alpha byte so that both lengths unpack alike: 3366cc becomes
  // 3366ccff, which reads as 0.2, 0.4, 0.8, 1.
  if (hex.size() == 6) v = (v << 8) | 0xFF;
  return Color{static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
               static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

Picture render_text_image(Font& font, std::string_view text, int width, int height, const Color& back, const Color& ink) {
  Picture img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) img.set(x, y, back);
  // The largest size at which the words fit on the board, with a margin.
  float size = static_cast<float>(height) * 0.6f;
  const float room = static_cast<float>(width) * 0.88f;
  const float w = font.measure(text, size);
  // Shrinking takes one step because width is treated as proportional to size. On a 512 by 128
  // board the room is about 450 pixels, so words measuring 600 at size 76.8 are set at about 57.7.
  if (w > room) size *= room / w;
  TextBox box{static_cast<float>(width), static_cast<float>(height), 0.5f, 0.5f, false, 1};
  const TextLayout l = font.layout(text, size, box);
  // With a negative atlas there are no glyphs to sample, so the bare board is the result.
  if (l.atlas < 0) return img;
  const Font::Atlas& a = font.atlas(l.atlas);
  for (const GlyphQuad& q : l.quads) {
    // Rounding outwards takes in partly covered pixels, and the limits keep writes on the board; a
    // quad wholly outside it gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(q.p0.x))), x1 = std::min(width, static_cast<int>(std::ceil(q.p1.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(q.p0.y))), y1 = std::min(height, static_cast<int>(std::ceil(q.p1.y)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The pixel's centre is mapped to its place in the quad and from there into the glyph's uv
        // range. Because the box was rounded outwards, a centre can fall just outside the quad,
        // which is why the atlas coordinates are clamped below.
        const float u = q.uv0.x + (q.uv1.x - q.uv0.x) * ((static_cast<float>(x) + 0.5f - q.p0.x) / (q.p1.x - q.p0.x));
        const float v = q.uv0.y + (q.uv1.y - q.uv0.y) * ((static_cast<float>(y) + 0.5f - q.p0.y) / (q.p1.y - q.p0.y));
        const int ax = std::clamp(static_cast<int>(u * static_cast<float>(a.width)), 0, a.width - 1);
        const int ay = std::clamp(static_cast<int>(v * static_cast<float>(a.height)), 0, a.height - 1);
        const float cover =
            a.coverage[static_cast<std::size_t>(ay) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(ax)] / 255.0f;
        if (cover <= 0) continue;
        // Blending over what is already there, not over `back`, keeps the ink of a neighbouring
        // glyph whose box overlaps this one.
        const std::uint8_t* px = img.at(x, y);
        const Color under{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
        img.set(x, y, lerp(under, ink, cover));
      }
  }
  return img;
}

std::optional<Picture> generate_texture(std::string_view recipe, std::string& why, Font* font) {
  const auto w = words(recipe);
  if (w.empty()) {
    why = "an empty texture generator";
    return std::nullopt;
  }
  const std::string& kind = w[0];
  // A position past the end gives the fallback, while an unreadable word gives nullopt and fills
  // `why`, so callers need only test the result.
  auto colour_at = [&](std::size_t i, Color fallback) -> std::optional<Color> {
    if (i >= w.size()) return fallback;
    auto c = parse_colour(w[i]);
    if (!c) why = "\"" + w[i] + "\" is not a colour (use #rrggbb or a name)";
    return c;
  };
  auto number_at = [&](std::size_t i, float fallback) -> std::optional<float> {
    if (i >= w.size()) return fallback;
    auto n = number(w[i]);
    if (!n) why = "\"" + w[i] + "\" is not a number";
    return n;
  };
  // Pattern names are tried before the kinds below. "stripes #fff #36c 8" gets 8 repeats and, with
  // no fifth word, 128 pixels.
  if (auto pattern = pattern_from_name(kind)) {
    const auto a = colour_at(1, {1, 1, 1, 1});
    const auto b = colour_at(2, {0.6f, 0.6f, 0.6f, 1});
    const auto repeats = number_at(3, 4);
    const auto pixels = number_at(4, 128);
    if (!a || !b || !repeats || !pixels) return std::nullopt;
    // The size loses its fraction and is held to 1 to 2048, which bounds the memory a recipe can
    // ask for.
    return generate_pattern(*pattern, *a, *b, std::clamp(static_cast<int>(*pixels), 1, 2048), *repeats);
  }
  if (kind == "rounded" || kind == "button") {
    const auto radius = number_at(1, 0.2f);
    if (!radius) return std::nullopt;
    ShapeCanvas s(128);
    s.rounded_rect({0, 0}, {1, 1}, std::clamp(*radius, 0.0f, 0.5f));
    if (kind == "button") s.shade(0.22f);
    return s.take();
  }
  if (kind == "circle" || kind == "knob") {
    ShapeCanvas s(128);
    s.circle({0.5f, 0.5f}, 0.48f);
    if (kind == "knob") s.shade(0.3f);
    return s.take();
  }
  if (kind == "ring") {
    const auto width = number_at(1, 0.08f);
    if (!width) return std::nullopt;
    ShapeCanvas s(128);
    // The radius gives up half the width, so radius plus half width stays at the circle's 0.48:
    // the default 0.08 gives a radius of 0.44.
    s.ring({0.5f, 0.5f}, 0.48f - *width * 0.5f, *width);
    return s.take();
  }
  if (kind == "icon") {
    if (w.size() < 2) {
      why = "icon needs a name";
      return std::nullopt;
    }
    auto img = make_icon(w[1], 128);
    if (!img) why = "no icon called \"" + w[1] + "\"";
    return img;
  }
  if (kind == "sign") {
    const auto back = colour_at(1, {1, 1, 1, 1});
    const auto ink = colour_at(2, {0, 0, 0, 1});
    if (!back || !ink) return std::nullopt;
    if (font == nullptr) {
      why = "sign needs a font";
      return std::nullopt;
    }
    std::string text;
    // Splitting dropped the original spacing, so the words are rejoined with single spaces and a
    // run of spaces in the recipe shrinks to one.
    for (std::size_t i = 3; i < w.size(); ++i) text += (i > 3 ? " " : "") + w[i];
    return render_text_image(*font, text, 512, 128, *back, *ink);
  }
  if (kind == "skyline" || kind == "mountains") {
    const auto sky = colour_at(1, {0.45f, 0.68f, 0.95f, 1});
    const auto ground = colour_at(2, kind == "skyline" ? Color{0.45f, 0.5f, 0.6f, 1} : Color{0.35f, 0.5f, 0.4f, 1});
    if (!sky || !ground) return std::nullopt;
    return horizon_picture(*sky, *ground, kind == "skyline");
  }
  why = "no texture generator called \"" + kind + "\"";
  return std::nullopt;
}

}  // namespace bw
