#include <limits>
#include <string>

#include "game/frontend/Menus_Script_Handler.hpp"
#include "game/state/Keys.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

using testing::FrontendFixture;

class FrontendUnlockTest : public FrontendFixture {};

// Rewards keep arriving after everything is open (a late payout, a store from elsewhere): the
// value stops one past the last level and the offer says there is nothing left to unlock.
TEST_F(FrontendUnlockTest, RewardsStopOncePastTheLastLevel) {
  constexpr int most = std::numeric_limits<int>::max();
  struct Case {
    int mode;
    int levels;        // buttons of the mode
    int stored;        // unlock value before opening
    bool shown_first;  // offer visible on opening
    int after;         // unlock value after three paid-out rewards
  };
  const Case cases[] = {
      {3, 5, 3, true, 6},     {3, 5, 5, false, 6},        {3, 5, 6, false, 6}, {3, 5, most, false, most},
      {1, 10, 10, false, 11}, {2, 10, most, false, most}, {3, 5, 0, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " unlock " + std::to_string(c.stored));
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) { p.set_int(Keys::unlockLevel_mode(c.mode), c.stored); });
    const std::string offer = "/Canvas/LevelSelection" + std::to_string(c.mode) + "/WatchToUnlock";
    open_mode(c.mode);
    EXPECT_EQ(h->active(offer), c.shown_first);
    Menus_Script_Handler& menu = *Menus_Script_Handler::msh.get();
    for (int i = 0; i < 3; ++i) {
      if (c.mode == 1) menu.rewardedAdCompleted();
      if (c.mode == 2) menu.rewardedAdCompleted_mode2();
      if (c.mode == 3) menu.rewardedAdCompleted_mode3();
    }
    h->step();
    EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode(c.mode), -1), c.after);
    EXPECT_EQ(h->active(offer), c.after < c.levels);
    EXPECT_EQ(open_levels(c.mode, c.levels), std::min(c.after, c.levels));
  }
}

}  // namespace
}  // namespace brightwood
