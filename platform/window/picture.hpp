#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace bw {

// RGBA, 8 bits a channel, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 255) {}
  bool empty() const { return width == 0 || height == 0; }
  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  void set(int x, int y, const Color& c);
  // Flips rows in place (GL reads bottom row first).
  void flip_vertically();
  // Number of different RGB values, counting at most `cap`.
  std::size_t distinct_colours(std::size_t cap = 1 << 20) const;
};

std::optional<Picture> load_image(const std::filesystem::path& file, std::string& why);
// A PNG (or any format load_image reads) held in memory.
// With `max_side`, a picture wider or taller than that is refused before it is decoded.
std::optional<Picture> decode_image(const unsigned char* bytes, std::size_t size, int max_side = 0);
bool save_png(const Picture& image, const std::filesystem::path& file, std::string& why);

// Generated pictures for materials, drawn in two colours.
enum class Pattern { solid, stripes, checks, dots, bricks, waves, noise, planks, grid, gradient };
std::optional<Pattern> pattern_from_name(const std::string& name);
// `scale` repeats the pattern that many times across the picture.
Picture generate_pattern(Pattern pattern, const Color& a, const Color& b, int size = 128, float scale = 4,
                         std::uint32_t seed = 1);

}  // namespace bw
