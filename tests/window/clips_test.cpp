#include "platform/window/clips.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace bw {
namespace {

constexpr int rate = 22050;

TEST(GeneratedClips, EveryClipHasItsLengthAndIsAudibleAndInRange) {
  std::set<std::string> names;
  for (const auto& spec : generated_clips()) {
    EXPECT_TRUE(names.insert(spec.name).second) << "two clips named " << spec.name;
    const auto s = synthesize_clip(spec.name, rate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(spec.seconds * rate))) << spec.name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << spec.name << " is silent";
    EXPECT_LE(peak, 1.0f) << spec.name << " clips";
  }
  for (const char* needed : {"menu_music", "gameplay_music", "button_click", "jump", "kick", "bark", "level_complete",
                             "level_failed", "engine_rev", "piano_C4", "piano_C5", "voice_mid"})
    EXPECT_TRUE(find_generated_clip(needed)) << needed;
}

TEST(GeneratedClips, LoopsJoinWithoutAClick) {
  for (const auto& spec : generated_clips()) {
    if (!spec.loops) continue;
    const auto s = synthesize_clip(spec.name, rate);
    // The jump from the last sample to the first is no bigger than ordinary steps inside.
    float biggest_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) biggest_step = std::max(biggest_step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggest_step) << spec.name;
  }
}

TEST(GeneratedClips, SameNameSameSamplesAndUnknownIsEmpty) {
  EXPECT_EQ(synthesize_clip("bark", rate), synthesize_clip("bark", rate));
  EXPECT_TRUE(synthesize_clip("no_such_clip", rate).empty());
}

// Up the keyboard means up in pitch: count upward zero crossings in the first 0.5 s.
TEST(GeneratedClips, PianoKeysRiseInPitch) {
  auto crossings = [](const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size() / 3; ++i) n += (s[i - 1] < 0 && s[i] >= 0);
    return n;
  };
  int last = 0;
  for (const char* key : {"piano_C4", "piano_D4", "piano_E4", "piano_G4", "piano_A4", "piano_C5"}) {
    const int n = crossings(synthesize_clip(key, rate));
    EXPECT_GT(n, last) << key;
    last = n;
  }
}

}  // namespace
}  // namespace bw
