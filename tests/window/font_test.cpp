/*
 * Checks text layout with a real font (wrapping, alignment, line breaks and scaling) and the UTF-8
 * decoder. The layout tests compare glyph quads and line counts against the box or against a
 * second layout, with tolerances because glyph outlines don't fill their advance exactly.
 */
#include "platform/window/font.hpp"

#include <gtest/gtest.h>

namespace bw {
namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    font_ = Font::load(font_dir() / "DejaVuSans.ttf", why);
    // Skipping in SetUp also keeps the test body from running, so tests may use font_ without a
    // null check.
    if (!font_) GTEST_SKIP() << why;
  }
  std::unique_ptr<Font> font_;
};

TEST_F(FontTest, WrapsAtWordsAndKeepsEveryLineInsideTheBox) {
  TextBox box;
  box.width = 200;
  box.height = 400;
  // The reference layout: with `false` the text stays on one line despite the zero width.
  const auto one_line = font_->layout("Find the dog before the time runs out", 24, TextBox{0, 0, 0, 0, false});
  const auto wrapped = font_->layout("Find the dog before the time runs out", 24, box);
  EXPECT_EQ(one_line.lines, 1);
  EXPECT_GT(wrapped.lines, 1);
  EXPECT_LE(wrapped.width, box.width + 0.5f);
  // Wrapping moves glyphs, it does not drop them.
  EXPECT_EQ(wrapped.quads.size(), one_line.quads.size());
  for (const auto& q : wrapped.quads) EXPECT_LE(q.p1.x, box.width + 2) << "a glyph sticks out of the box";
}

TEST_F(FontTest, AlignmentPlacesTheLineInTheBox) {
  struct Case {
    float h, v;
  };
  const float w = font_->measure("Play", 32);
  for (const Case c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}}) {
    TextBox box{300, 100, c.h, c.v, true, 1};
    const auto l = font_->layout("Play", 32, box);
    ASSERT_FALSE(l.quads.empty());
    const float left = l.quads.front().p0.x;
    // The free width is shared out by h: if the word were 80 wide, its left edge would be at 0,
    // 110 and 220. The slack covers the gap before the P.
    EXPECT_NEAR(left, c.h * (300 - w), 4.0f) << "h_align " << c.h;
    const float top = l.quads.front().p0.y;
    // A quad starts at the top of its glyph, not of its line, hence the wide tolerance.
    EXPECT_NEAR(top, c.v * (100 - l.height), l.height * 0.5f) << "v_align " << c.v;
  }
}

TEST_F(FontTest, NewlinesStartLinesAndSizesScaleTheText) {
  const auto l = font_->layout("one\ntwo\nthree", 20, TextBox{});
  EXPECT_EQ(l.lines, 3);
  EXPECT_NEAR(font_->measure("Brightwood", 40), 2 * font_->measure("Brightwood", 20), 2.0f);
}

TEST(Utf8, DecodesMultiByteAndSurvivesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> want;
  };
  // The literal after \xFF is split because b would be read as another hex digit. C3 A9 gives 3 *
  // 64 + 0x29 = 0xE9.
  const Case cases[] = {
      {"a\xC3\xA9", {'a', 0xE9}},
      {"\xE2\x80\xA6!", {0x2026, '!'}},
      {"\xFF"
       "b",
       {0xFFFD, 'b'}},
      {"\xC3", {0xFFFD}},  // cut short at the end
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> got;
    // next_code_point moves i itself, so it must advance even on a broken byte or this loop would
    // not end.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(next_code_point(c.text, i));
    EXPECT_EQ(got, c.want) << c.text;
  }
}

}  // namespace
}  // namespace bw
