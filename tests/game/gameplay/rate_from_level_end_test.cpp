// Both level-end panels carry the rate button, so a rating from play can be logged.
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

struct RateFromLevelEnd : GameplayFixture {};

TEST_F(RateFromLevelEnd, EachLevelEndPanelsRateButtonLogsARatingFromGameplay) {
  for (const bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "completed" : "failed");
    fresh();
    play(3, 1);
    h->run(2.2);
    if (complete)
      gsh()->level_complete_dailoug(0.1f);
    else
      gsh()->level_fail_dailoug();
    h->run(0.5);
    const std::string panel = complete ? "/LevelEndCanvas/LevelComplete" : "/LevelEndCanvas/LevelFailed";
    ASSERT_TRUE(h->active(panel));
    EXPECT_TRUE(h->press(panel + "/RateButton"));
    EXPECT_EQ(events("Rated_from_Gameplay"), 1);
  }
}

}  // namespace
}  // namespace brightwood::test
