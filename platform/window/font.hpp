#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace bw {

struct FontInfo;

// One glyph to draw: pixel rectangle (y down, from the layout box's top-left) and atlas UVs.
struct GlyphQuad {
  Vec2 p0, p1;
  Vec2 uv0, uv1;
};

struct TextBox {
  float width = 0, height = 0;  // the rectangle the text sits in, pixels
  float h_align = 0;            // 0 left, 0.5 centre, 1 right
  float v_align = 0;            // 0 top, 0.5 middle, 1 bottom
  bool wrap = true;
  float line_spacing = 1.0f;
};

struct TextLayout {
  int atlas = -1;  // which of the font's atlases the UVs point into
  std::vector<GlyphQuad> quads;
  float width = 0, height = 0;  // extent of the laid-out lines
  int lines = 0;
};

// A TrueType font baked on demand into one coverage atlas per size step. Sizes between steps
// are drawn from the next step up, scaled down, so a few atlases serve every size.
class Font {
 public:
  struct Atlas {
    int size_px = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // one byte a pixel
    std::uint64_t version = 0;           // grows when the pixels change; uploads compare it
  };

  static std::unique_ptr<Font> load(const std::filesystem::path& ttf, std::string& why);
  ~Font();

  TextLayout layout(std::string_view utf8, float size_px, const TextBox& box);
  // Width of one line without wrapping.
  float measure(std::string_view utf8, float size_px);
  const Atlas& atlas(int index) const { return atlases_[static_cast<std::size_t>(index)]; }
  std::size_t atlas_count() const { return atlases_.size(); }

 private:
  struct Baked;
  Font() = default;
  int atlas_for(float size_px);

  std::vector<unsigned char> file_;
  std::unique_ptr<FontInfo> info_;
  std::vector<Atlas> atlases_;
  std::vector<std::unique_ptr<Baked>> baked_;
};

// Next code point of `s` from `i` (advanced); malformed bytes read as U+FFFD.
std::uint32_t next_code_point(std::string_view s, std::size_t& i);

// Where the DejaVu fonts live (fonts-dejavu-core), or $BRIGHTWOOD_FONT_DIR.
std::filesystem::path font_dir();

}  // namespace bw
