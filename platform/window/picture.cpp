/*
 * Generates, loads, decodes and saves pictures held as four bytes a pixel. A generated picture is
 * filled pixel by pixel: pattern_weight gives the share of the second colour, mix blends the two
 * and Picture::set rounds the result to bytes. Input from a file or from memory goes through stb,
 * and both routes end in take_pixels, which moves the result into a Picture. Failures come back as
 * an empty optional or false; load_image and save_png also give a reason in `why`, which they
 * leave untouched on success.
 */
#include "platform/window/picture.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_set>

namespace bw {
namespace {

// Adding 0.5 before the cast rounds to nearest instead of down: 0.5 becomes 127.5, then 128.
// Values outside 0..1 are clamped first, so the byte can't wrap.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Integer hash noise: the same seed draws the same picture on every machine.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so the overflow here is harmless and repeatable.
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth noise from random values at whole-number corners, blended across each cell. Corners
// repeat every `period` cells, which must be at least 1.
float value_noise(float x, float y, std::uint32_t seed, int period) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  auto corner = [&](int cx, int cy) {
    // The second modulo brings negative corners into range: with period 4, corner -1 becomes 3 and
    // corner 4 becomes 0, so opposite edges share values.
    return hash01(static_cast<std::uint32_t>(((cx % period) + period) % period),
                  static_cast<std::uint32_t>(((cy % period) + period) % period), seed);
  };
  // Smoothstep weights flatten at 0 and 1, which hides creases along the cell borders.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = corner(xi, yi) + (corner(xi + 1, yi) - corner(xi, yi)) * sx;
  const float bottom = corner(xi, yi + 1) + (corner(xi + 1, yi + 1) - corner(xi, yi + 1)) * sx;
  return top + (bottom - top) * sy;
}

// How much of colour b shows at (u, v) in 0..1 across the tile.
float pattern_weight(Pattern p, float u, float v, float scale, std::uint32_t seed) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float x = u * scale, y = v * scale;
  const float fx = x - std::floor(x), fy = y - std::floor(y);
  switch (p) {
    case Pattern::solid:
      return 0;
    case Pattern::stripes:
      return fy < 0.5f ? 0.0f : 1.0f;
    case Pattern::checks:
      return ((static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) & 1) ? 1.0f : 0.0f;
    case Pattern::dots: {
      const float dx = fx - 0.5f, dy = fy - 0.5f;
      // 0.09 is 0.3 squared, so the dot's radius is 0.3 of a cell.
      return dx * dx + dy * dy < 0.09f ? 1.0f : 0.0f;
    }
    case Pattern::bricks: {
      // Two courses fit in each unit of y, and odd courses shift by half a brick. Colour b is the
      // mortar.
      const float row = std::floor(y * 2);
      const float bx = x + (static_cast<int>(row) & 1 ? 0.5f : 0.0f);
      const float mx = bx - std::floor(bx), my = y * 2 - row;
      return (mx < 0.06f || my < 0.12f) ? 1.0f : 0.0f;
    }
    case Pattern::waves:
      return 0.5f + 0.5f * std::sin(2 * pi * (y + 0.15f * std::sin(2 * pi * x)));
    case Pattern::noise: {
      const int period = std::max(1, static_cast<int>(scale));
      // The second layer has cells half the size, so its period doubles to wrap at the same edge.
      // The weights add up to 1.
      return 0.65f * value_noise(x, y, seed, period) + 0.35f * value_noise(x * 2, y * 2, seed + 1, period * 2);
    }
    case Pattern::planks: {
      // The wobble uses u rather than x, so it makes two waves across the picture whatever the
      // scale.
      const float grain = 0.5f + 0.5f * std::sin(2 * pi * (fy * 6 + 0.3f * std::sin(2 * pi * u * 2)));
      return (fy < 0.04f ? 1.0f : 0.35f * grain);
    }
    case Pattern::grid:
      return (fx < 0.08f || fy < 0.08f) ? 1.0f : 0.0f;
    case Pattern::gradient:
      return v;
  }
  return 0;
}

}  // namespace

void Picture::set(int x, int y, const Color& c) {
  std::uint8_t* p = at(x, y);
  p[0] = to_byte(c.r);
  p[1] = to_byte(c.g);
  p[2] = to_byte(c.b);
  p[3] = to_byte(c.a);
}

void Picture::flip_vertically() {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Stops at half the height; with 5 rows, 0 and 4 swap, 1 and 3 swap, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

std::size_t Picture::distinct_colours(std::size_t cap) const {
  std::unordered_set<std::uint32_t> seen;
  // Alpha is left out of the key, and the scan ends as soon as `cap` colours are found.
  for (std::size_t i = 0; i + 3 < pixels.size() && seen.size() < cap; i += 4)
    seen.insert(static_cast<std::uint32_t>(pixels[i]) << 16 | static_cast<std::uint32_t>(pixels[i + 1]) << 8 | pixels[i + 2]);
  return seen.size();
}

namespace {

// stb's RGBA pixels as a picture; stb's buffer is freed.
Picture take_pixels(unsigned char* data, int w, int h) {
  Picture img;
  img.width = w;
  img.height = h;
  // Four bytes a pixel holds whatever the source had, because both callers ask stb for 4 channels.
  // They also check for null before calling.
  img.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace

std::optional<Picture> load_image(const std::filesystem::path& file, std::string& why) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    why = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read the picture");
    return std::nullopt;
  }
  return take_pixels(data, w, h);
}

std::optional<Picture> decode_image(const unsigned char* bytes, std::size_t size, int max_side) {
  int w = 0, h = 0, channels = 0;
  // stb takes the length as an int, so a larger size is refused before the casts below.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  // Reads only the header for the dimensions; a `max_side` of 0 or less skips this check.
  if (max_side > 0 &&
      (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) == 0 || w > max_side || h > max_side))
    return std::nullopt;
  unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (data == nullptr) return std::nullopt;
  return take_pixels(data, w, h);
}

bool save_png(const Picture& image, const std::filesystem::path& file, std::string& why) {
  if (image.empty()) {
    why = "nothing to write";
    return false;
  }
  if (stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
    why = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<Pattern> pattern_from_name(const std::string& name) {
  static const std::pair<const char*, Pattern> names[] = {
      {"solid", Pattern::solid},   {"stripes", Pattern::stripes},  {"checks", Pattern::checks}, {"dots", Pattern::dots},
      {"bricks", Pattern::bricks}, {"waves", Pattern::waves},      {"noise", Pattern::noise},   {"planks", Pattern::planks},
      {"grid", Pattern::grid},     {"gradient", Pattern::gradient}};
  // The match is exact and case-sensitive: "dots" is found, "Dots" is not.
  for (const auto& [n, p] : names)
    if (name == n) return p;
  return std::nullopt;
}

Picture generate_pattern(Pattern pattern, const Color& a, const Color& b, int size, float scale, std::uint32_t seed) {
  Picture img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, so u and v stay strictly between 0 and 1. At size 128 and scale
      // 4, stripes alternate every 16 rows.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      img.set(x, y, mix(a, b, std::clamp(pattern_weight(pattern, u, v, scale, seed), 0.0f, 1.0f)));
    }
  return img;
}

}  // namespace bw
