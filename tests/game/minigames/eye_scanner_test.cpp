// The eye scanner: the six-second scan, the draw between its two limits, retry and closing.
#include "game/minigames/EyeScanner_Handler.hpp"
#include "platform/ui/image.hpp"
#include "tests/game/minigames/minigames_fixture.hpp"

namespace brightwood::test {
namespace {

// Runs the scanner from its button through the scan, the result icon and the close or retry that
// follows. The limits have to be set on a new scene before the game is opened; scan() then plays
// one full round and reports the outcome, and the tests count or repeat those rounds.
const std::string frame = "/EyeScanner/Frame/";

struct EyeScannerTest : MiniGameFixture {
  // The first argument goes into randomAccessUpperLimit and the second into
  // randmoAccessLowerLimit, so the parameter names, not the field names, tell which end is which.
  // The scanner is switched off again afterwards, so that opening it from the chooser is what
  // starts it.
  void set_limits(int lower_included, int upper_excluded) {
    auto* s = h->find("/EyeScanner");
    s->set_active(true);
    auto& scanner = *s->get<EyeScanner_Handler>();
    scanner.randomAccessUpperLimit = lower_included;
    scanner.randmoAccessLowerLimit = upper_excluded;
    s->set_active(false);
  }
  // One scan from the button; true when access was granted.
  bool scan() {
    EXPECT_TRUE(h->press(frame + "ScanButton"));
    EXPECT_FALSE(active(frame + "ScanButton"));
    EXPECT_FALSE(h->press(frame + "ScanButton")) << "one scan at a time";
    EXPECT_TRUE(active(frame + "Window/Eye"));
    EXPECT_TRUE(active(frame + "Blinker"));
    EXPECT_TRUE(active(frame + "Window/LookAt"));
    h->run(5.9);
    EXPECT_TRUE(active(frame + "Window/Eye"));
    // The two runs bracket the end of the scan: still going at 5.9 seconds, finished at 6.05.
    h->run(0.15);
    EXPECT_FALSE(active(frame + "Window/Eye"));
    EXPECT_FALSE(active(frame + "Blinker"));
    EXPECT_FALSE(active(frame + "Window/LookAt"));
    EXPECT_TRUE(active(frame + "Window/Access"));
    // The icon is read before the clock moves on, because the outcome decides which state to
    // expect 2.05 seconds later.
    const bool granted = behaviour<bw::Image>(frame + "Window/Access").sprite == "icon_check";
    h->run(2.05);
    if (granted) {
      EXPECT_FALSE(active("/EyeScanner"));
    } else {
      EXPECT_EQ(behaviour<bw::Image>(frame + "Window/Access").sprite, "icon_close");
      EXPECT_FALSE(active(frame + "Window/Access"));
      EXPECT_TRUE(active(frame + "ScanButton"));
      EXPECT_TRUE(active(frame + "Window/ScanBar")) << "the bar stays after the first scan";
    }
    return granted;
  }
};

TEST_F(EyeScannerTest, TheDrawBetweenTheLimitsDecidesAccess) {
  struct Case {
    int lower, upper;
    int min_granted, max_granted;  // of 24 scans
  };
  // Equal limits grant all 24 scans and a range from 2 upwards grants none. The band for 0 to 4 is
  // wide, 12 give or take 6, as the draws are random.
  const Case cases[] = {{0, 0, 24, 24}, {0, 4, 6, 18}, {2, 9, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lower) + " to " + std::to_string(c.upper));
    int granted = 0;
    for (int n = 0; n < 24; ++n) {
      seed = static_cast<std::uint64_t>(n + 1);
      // The seed is read while the engine is built, so it must be set before this call, and the
      // limits after it.
      SetUp();
      set_limits(c.lower, c.upper);
      open("EyeScanner");
      EXPECT_FALSE(active(frame + "Window/ScanBar"));
      granted += scan() ? 1 : 0;
    }
    EXPECT_GE(granted, c.min_granted);
    EXPECT_LE(granted, c.max_granted);
  }
}

TEST_F(EyeScannerTest, ADeniedScanCanBeTriedAgainUntilGranted) {
  set_limits(0, 4);
  open("EyeScanner");
  int scans = 0;
  // The cap of 30 ends the loop even if no scan is granted; the check below then fails instead of
  // the test hanging.
  while (scans < 30 && active("/EyeScanner")) {
    scan();
    ++scans;
  }
  EXPECT_FALSE(active("/EyeScanner"));
}

}  // namespace
}  // namespace brightwood::test
