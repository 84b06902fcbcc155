// The level-end panels: the rate button on both, the completion title sliding into place.
#include "platform/ui/rect_transform.hpp"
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

namespace brightwood::test {
namespace {

// The completion panel's title drops into place and shrinks to its size as the panel opens, also
// while the level-end freeze holds the game's time.
TEST_F(RateFromLevelEnd, TheCompletionTitleSlidesIntoPlaceAsThePanelOpens) {
  play(3, 1);
  h->run(2.2);
  gsh()->level_complete_dailoug(0.1f);
  ASSERT_TRUE(h->run_until([&] { return h->active("/LevelEndCanvas/LevelComplete"); }, 2));
  const auto* title = h->find("/LevelEndCanvas/LevelComplete/Title")->get<bw::RectTransform>();
  EXPECT_GT(title->anchored_position.y, 200.0f) << "it starts above its place";
  h->run(2.5);
  EXPECT_NEAR(title->anchored_position.y, 150.0f, 0.5f);
  EXPECT_NEAR(h->find("/LevelEndCanvas/LevelComplete/Title")->local_scale().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace brightwood::test
