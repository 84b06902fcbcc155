/*
 * Checks pictures in memory: how many colours a generated pattern holds, whether it tiles, and
 * whether a PNG round trip and a vertical flip put the right pixels back. No window is opened, and
 * only the PNG test touches the disk.
 */
#include "platform/window/picture.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace bw {
namespace {

TEST(Patterns, TwoColourPatternsShowBothColours) {
  const Color a{1, 0, 0, 1}, b{0, 0, 1, 1};
  for (const char* name : {"stripes", "checks", "dots", "bricks", "grid"}) {
    const auto p = pattern_from_name(name);
    ASSERT_TRUE(p) << name;
    // Exactly two colours also rules out blended shades along the pattern's edges.
    const Picture img = generate_pattern(*p, a, b, 64, 4);
    EXPECT_EQ(img.distinct_colours(), 2u) << name;
  }
  EXPECT_EQ(generate_pattern(Pattern::solid, a, b, 16).distinct_colours(), 1u);
  EXPECT_GT(generate_pattern(Pattern::noise, a, b, 64, 4).distinct_colours(), 20u);
  EXPECT_FALSE(pattern_from_name("plaid"));
}

// Textures repeat across faces, so the step from the last column to the first (and the last row
// to the first) must look like the step at the same place inside the picture.
TEST(Patterns, TileWithoutSeams) {
  for (Pattern p : {Pattern::stripes, Pattern::checks, Pattern::dots, Pattern::noise, Pattern::bricks, Pattern::waves,
                    Pattern::planks, Pattern::grid}) {
    const Picture img = generate_pattern(p, {1, 1, 1, 1}, {0, 0, 0, 1}, 64, 4);
    // Counts the places, out of 64, where two columns or rows differ clearly. The colours are
    // white and black, so the red channel is enough. A seam along the whole edge would give 64
    // against, say, 0 inside, far over the allowed 2.
    auto jumps = [&](int a, int b, bool columns) {
      int n = 0;
      for (int k = 0; k < 64; ++k) {
        const int va = columns ? img.at(a, k)[0] : img.at(k, a)[0];
        const int vb = columns ? img.at(b, k)[0] : img.at(k, b)[0];
        n += std::abs(va - vb) > 60;
      }
      return n;
    };
    for (bool columns : {true, false})
      EXPECT_LE(std::abs(jumps(63, 0, columns) - jumps(31, 32, columns)), 2)
          << "pattern " << static_cast<int>(p) << (columns ? " left/right" : " top/bottom");
  }
}

TEST(Png, WritesAndReadsBackTheSamePixels) {
  Picture img = generate_pattern(Pattern::checks, {1, 0.5f, 0, 1}, {0, 0.25f, 1, 1}, 32, 2);
  const auto file = std::filesystem::temp_directory_path() / "bw_image_test.png";
  std::string why;
  ASSERT_TRUE(save_png(img, file, why)) << why;
  const auto back = load_image(file, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->width, 32);
  EXPECT_EQ(back->pixels, img.pixels);
  std::filesystem::remove(file);
  // With the file gone, loading must return nothing and the message must name the file.
  EXPECT_FALSE(load_image(file, why));
  EXPECT_NE(why.find("bw_image_test.png"), std::string::npos);
}

TEST(Png, FlipTurnsRowsOver) {
  Picture img(2, 3);
  img.set(0, 0, {1, 0, 0, 1});
  img.flip_vertically();
  // In a picture 3 rows high, row 0 lands in row 3 - 1 - 0 = 2.
  EXPECT_EQ(img.at(0, 2)[0], 255);
  EXPECT_EQ(img.at(0, 2)[1], 0);
  // The untouched bottom row has moved up here; pixels of a new picture start with full green.
  EXPECT_EQ(img.at(0, 0)[1], 255);
}

}  // namespace
}  // namespace bw
