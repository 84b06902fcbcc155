// A level in play pauses when the window loses the player's attention, and nothing else does.
#include "platform/input/input.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

class FocusLossTest : public GameplayFixture {
 protected:
  void away() {
    h->world().facility<bw::Input>()->set_window_focused(false);
    h->run(1.5);
  }
  void back_again() {
    h->world().facility<bw::Input>()->set_window_focused(true);
    h->step();
  }
};

TEST_F(FocusLossTest, ALevelInPlayPausesAndThePauseIsThereOnReturn) {
  play(3, 1);
  begin_play();
  ASSERT_EQ(time_scale(), 1.0);
  away();
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
  EXPECT_LT(time_scale(), 0.01) << "the level's clock stops";
  back_again();
  h->run(0.5);
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog")) << "coming back does not resume by itself";
  ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
  h->step();
  EXPECT_EQ(time_scale(), 1.0);
  // Losing the focus again pauses again; staying away does not pause twice.
  away();
  away();
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
}

TEST_F(FocusLossTest, AnEndedLevelKeepsItsPanel) {
  play(3, 1);
  begin_play();
  gsh()->level_fail_dailoug();
  h->run(1.5);
  away();
  EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));
  EXPECT_TRUE(h->active("/LevelEndCanvas/LevelFailed"));
}

}  // namespace
}  // namespace brightwood::test
