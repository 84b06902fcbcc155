// A level completed while one of its dialogue scenes still speaks: the panel waits for the last
// line, a failure meanwhile still ends the level, and a scene that never ends holds it 30 s at most.
#include "levels_fixture.hpp"

namespace brightwood::test {
namespace {

using EndingHold = LevelsFixture;

// A level with an ending dialogue of three lines; `lines` is its JSON list.
std::string ending_level(const std::string& lines) {
  return R"({"children": [{"name": "Ending", "active": false, "components": [{"type": "level2_endingScene",
      "dialogue": "../Box", "convo": "../Box/Text", "wait1": 0.1, "wait2": 0.1, "wait3": 0.1, "dialogues": )" +
         lines + R"(}]}, {"name": "Box", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]})";
}

TEST_F(EndingHold, ThePanelComesOnceTheLastLineHasBeenOnScreen) {
  load(2, ending_level(R"(["ab", "c", "de"])"));
  obj(level_path() + "/Ending")->set_active(true);
  gsh()->level_complete_dailoug(0);
  // The lines end after about 2.6 s (three lines, two pauses of a second); the panel 1.5 s later.
  const int shown = frames_until([&] { return completed(); }, 60 * 10);
  EXPECT_EQ(h->text(level_path() + "/Box/Text"), "de");
  EXPECT_NEAR(shown / 60.0, 2.6 + 1.5, 0.2);
}

TEST_F(EndingHold, AFailureWhileTheSceneSpeaksStillEndsTheLevel) {
  load(2, ending_level(R"(["ab", "c", "de"])"));
  obj(level_path() + "/Ending")->set_active(true);
  gsh()->level_complete_dailoug(0);
  h->run(1);
  gsh()->level_fail_dailoug();
  h->run(6);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(completed());
}

TEST_F(EndingHold, ASceneThatNeverEndsHoldsThePanelThirtySecondsAtMost) {
  // A first line of 1,000 characters takes 45 s to reveal.
  load(2, ending_level("[\"" + std::string(1000, 'a') + R"(", "b", "c"])"));
  obj(level_path() + "/Ending")->set_active(true);
  gsh()->level_complete_dailoug(0);
  const int shown = frames_until([&] { return completed(); }, 60 * 40);
  EXPECT_NEAR(shown / 60.0, 30 + 1.5, 0.2);
}

TEST_F(EndingHold, AnEndingSceneThatHasFinishedHoldsNothing) {
  load(2, ending_level(R"(["ab", "c", "de"])"));
  obj(level_path() + "/Ending")->set_active(true);
  h->run(4);
  gsh()->level_complete_dailoug(0.5f);
  h->run(0.6);
  EXPECT_TRUE(completed());
}

}  // namespace
}  // namespace brightwood::test
