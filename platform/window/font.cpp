/*
 * Bakes the glyphs of a TrueType file into coverage atlases and turns UTF-8 text into positioned
 * quads that sample them. A font comes from load, which keeps the file bytes and font info that
 * later baking reads. Layout asks atlas_for for a baked size, decodes the text with
 * next_code_point, breaks it into lines and then places one quad per visible glyph; measure takes
 * the same path with wrapping off. The vectors atlases_ and baked_ grow together, so one index
 * serves both.
 */
#include "platform/window/font.hpp"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

namespace bw {

// The stb_truetype info keeps a pointer into the font's bytes, so file_ must outlive it and must
// not be reallocated.
struct FontInfo {
  stbtt_fontinfo info{};
  float ascent = 0, descent = 0, line_gap = 0;  // font units
};

namespace {

// Must stay in ascending order, because atlas_for takes the first step that is not below the
// request: 30 px bakes at 40. Anything above 160 uses the 160 atlas, scaled up.
constexpr std::array<int, 8> size_steps = {14, 20, 28, 40, 56, 80, 112, 160};

// A run of consecutive code points: {32, 95} covers 32 to 126.
struct Range {
  int first, count;
};
// Latin text with the punctuation a dialogue uses, and a few symbols for buttons.
constexpr std::array<Range, 9> ranges = {
    {{32, 95}, {160, 96}, {0x2013, 2}, {0x2018, 7}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}, {0x2713, 2}}};

}  // namespace

struct Font::Baked {
  std::unordered_map<std::uint32_t, stbtt_packedchar> chars;
  float scale = 0;  // font units to baked pixels
};

// Needs i < s.size(), and moves i on by at least one byte, so a decoding loop ends. The bytes E2
// 82 AC give extra = 2, then 0x2, 0x82 and finally 0x20AC.
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A bad lead byte, or a sequence cut off by the end of the text, costs one byte only; the bytes
  // after it are decoded afresh.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = byte(i + static_cast<std::size_t>(k));
    if ((cc >> 6) != 2) {
      // Stops at the offending byte instead of skipping it: C3 41 reads as U+FFFD followed by 'A'.
      i += static_cast<std::size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::filesystem::path font_dir() {
  if (const char* env = std::getenv("BRIGHTWOOD_FONT_DIR")) return env;
#ifdef BW_FONT_DIR
  return BW_FONT_DIR;
#else
  return "/usr/share/fonts/truetype/dejavu";
#endif
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& ttf, std::string& why) {
  std::ifstream in(ttf, std::ios::binary);
  if (!in) {
    why = "cannot read the font " + ttf.string() + " (install fonts-dejavu-core)";
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->file_.assign(std::istreambuf_iterator<char>(in), {});
  f->info_ = std::make_unique<FontInfo>();
  // The bytes must be fully loaded by now, since the info points into them from here on. Index 0
  // picks the first font of a collection.
  if (stbtt_InitFont(&f->info_->info, f->file_.data(), stbtt_GetFontOffsetForIndex(f->file_.data(), 0)) == 0) {
    why = ttf.string() + " is not a TrueType font";
    return nullptr;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&f->info_->info, &a, &d, &g);
  f->info_->ascent = static_cast<float>(a);
  f->info_->descent = static_cast<float>(d);
  f->info_->line_gap = static_cast<float>(g);
  return f;
}

// Defined here because the unique_ptr members need FontInfo and Baked to be complete types when
// they are destroyed.
Font::~Font() = default;

// Returns the index of the atlas for the step that serves size_px, baking it on first use. Baking
// appends to atlases_, which can move its elements, so a reference from atlas() must not be held
// across a call to layout or measure.
int Font::atlas_for(float size_px) {
  int step = size_steps.back();
  for (int s : size_steps)
    if (static_cast<float>(s) >= size_px) {
      step = s;
      break;
    }
  for (std::size_t i = 0; i < atlases_.size(); ++i)
    if (atlases_[i].size_px == step) return static_cast<int>(i);

  auto baked = std::make_unique<Baked>();
  baked->scale = stbtt_ScaleForPixelHeight(&info_->info, static_cast<float>(step));
  Atlas atlas;
  atlas.size_px = step;
  std::vector<std::vector<stbtt_packedchar>> packed(ranges.size());
  // Grow the square until every glyph fits.
  for (int side = 256; side <= 4096; side *= 2) {
    atlas.width = atlas.height = side;
    // Each attempt starts from a blank image, so glyphs packed into a smaller square leave nothing
    // behind.
    atlas.coverage.assign(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the one pixel of padding keeps filtering from picking up
    // a neighbouring glyph.
    if (stbtt_PackBegin(&pc, atlas.coverage.data(), side, side, 0, 1, nullptr) == 0) continue;
    std::vector<stbtt_pack_range> pr(ranges.size());
    for (std::size_t r = 0; r < ranges.size(); ++r) {
      packed[r].assign(static_cast<std::size_t>(ranges[r].count), {});
      pr[r].font_size = static_cast<float>(step);
      pr[r].first_unicode_codepoint_in_range = ranges[r].first;
      pr[r].array_of_unicode_codepoints = nullptr;
      pr[r].num_chars = ranges[r].count;
      pr[r].chardata_for_range = packed[r].data();
    }
    const int ok = stbtt_PackFontRanges(&pc, file_.data(), 0, pr.data(), static_cast<int>(pr.size()));
    stbtt_PackEnd(&pc);
    if (ok != 0) break;
  }
  for (std::size_t r = 0; r < ranges.size(); ++r)
    for (int k = 0; k < ranges[r].count; ++k)
      baked->chars[static_cast<std::uint32_t>(ranges[r].first + k)] = packed[r][static_cast<std::size_t>(k)];
  atlas.version = 1;
  atlases_.push_back(std::move(atlas));
  baked_.push_back(std::move(baked));
  return static_cast<int>(atlases_.size() - 1);
}

// Text with newlines gives the width of its widest line; trailing spaces count here, as nothing
// wraps.
float Font::measure(std::string_view utf8, float size_px) {
  TextBox box;
  box.wrap = false;
  return layout(utf8, size_px, box).width;
}

// A size of zero or less returns an empty layout whose atlas stays -1, so callers must check
// before using that index.
TextLayout Font::layout(std::string_view utf8, float size_px, const TextBox& box) {
  TextLayout out;
  if (size_px <= 0) return out;
  out.atlas = atlas_for(size_px);
  const Baked& baked = *baked_[static_cast<std::size_t>(out.atlas)];
  const Atlas& atlas = atlases_[static_cast<std::size_t>(out.atlas)];
  // Text at 30 px drawn from the 40 px atlas has k = 0.75.
  const float k = size_px / static_cast<float>(atlas.size_px);  // baked pixels to output pixels
  const float unit = baked.scale * k;                           // font units to output pixels
  // TrueType descent is normally negative, so subtracting it adds the depth below the baseline.
  const float line_height = (info_->ascent - info_->descent + info_->line_gap) * unit * box.line_spacing;

  auto glyph = [&](std::uint32_t cp) -> const stbtt_packedchar* {
    auto it = baked.chars.find(cp);
    // Characters outside the baked ranges show as '?'; measuring and drawing both go through here,
    // so they agree.
    if (it == baked.chars.end()) it = baked.chars.find('?');
    return it == baked.chars.end() ? nullptr : &it->second;
  };
  auto advance = [&](std::uint32_t cp) {
    const stbtt_packedchar* g = glyph(cp);
    return g ? g->xadvance * k : 0.0f;
  };

  // Break into lines of code points: explicit newlines, then greedy word wrap.
  std::vector<std::vector<std::uint32_t>> lines(1);
  std::vector<float> widths(1, 0.0f);
  std::size_t word_start = 0;  // index in the current line where the current word begins
  float word_start_width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::uint32_t cp = next_code_point(utf8, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      word_start = 0;
      word_start_width = 0;
      continue;
    }
    auto& line = lines.back();
    const float a = advance(cp);
    // A space does not trigger a wrap, even past the edge; it marks where the next word may break.
    if (cp == ' ') {
      line.push_back(cp);
      widths.back() += a;
      word_start = line.size();
      word_start_width = widths.back();
      continue;
    }
    // With width 100 and 10 per glyph, the 'd' of "hello world" would reach 110: "worl" moves to a
    // new line, the old one shrinks to 50 without its space, and 'd' joins the new line. A word
    // with no space before it on its line is cut at this character instead.
    if (box.wrap && box.width > 0 && widths.back() + a > box.width && !line.empty()) {
      std::vector<std::uint32_t> carry;
      if (word_start > 0) {
        carry.assign(line.begin() + static_cast<std::ptrdiff_t>(word_start), line.end());
        line.resize(word_start);
        widths.back() = word_start_width;
      }
      // Trailing spaces of a wrapped line take no room.
      while (!line.empty() && line.back() == ' ') {
        widths.back() -= advance(' ');
        line.pop_back();
      }
      float carried = 0;
      for (auto c : carry) carried += advance(c);
      lines.push_back(std::move(carry));
      widths.push_back(carried);
      word_start = 0;
      word_start_width = 0;
    }
    lines.back().push_back(cp);
    widths.back() += a;
  }

  out.lines = static_cast<int>(lines.size());
  out.height = line_height * static_cast<float>(lines.size());
  // Text taller than the box gives a negative offset, so centred text spills equally over top and
  // bottom.
  const float top = box.v_align * (box.height - out.height);
  const float inv_w = 1.0f / static_cast<float>(atlas.width), inv_h = 1.0f / static_cast<float>(atlas.height);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    out.width = std::max(out.width, widths[l]);
    float x = box.h_align * (box.width - widths[l]);
    const float baseline = top + static_cast<float>(l) * line_height + info_->ascent * unit;
    for (std::uint32_t cp : lines[l]) {
      const stbtt_packedchar* g = glyph(cp);
      if (g == nullptr) continue;
      if (cp != ' ' && g->x1 > g->x0) {
        GlyphQuad q;
        // The offsets are relative to the pen on the baseline, with y down, so parts above the
        // baseline have a negative yoff.
        q.p0 = {x + g->xoff * k, baseline + g->yoff * k};
        q.p1 = {x + g->xoff2 * k, baseline + g->yoff2 * k};
        q.uv0 = {static_cast<float>(g->x0) * inv_w, static_cast<float>(g->y0) * inv_h};
        q.uv1 = {static_cast<float>(g->x1) * inv_w, static_cast<float>(g->y1) * inv_h};
        out.quads.push_back(q);
      }
      x += g->xadvance * k;
    }
  }
  return out;
}

}  // namespace bw
