// Level countdowns: the display by second, the red threshold, freezing, and the time-out check.
#include "game/levels/TimeScript.hpp"
#include "game/levels/TimeScript_cat.hpp"
#include "levels_fixture.hpp"

namespace brightwood::test {
namespace {

using Timers = LevelsFixture;

// Builds a level whose Timer starts inactive, so a test picks second zero itself by activating it.
// TimerText "./" names the Timer's own object, which carries the Text. The fields string is pasted
// in after a comma, so it needs at least one member and no trailing comma.
std::string timer_level(const std::string& type, const std::string& fields) {
  return R"({"children": [{"name": "Mechanics"}, {"name": "Timer", "active": false, "components": [
      {"type": "Text"}, {"type": ")" +
         type + R"(", "TimerText": "./", )" + fields + "}]}]}";
}

bw::Color red{1, 0, 0, 1};

TEST_F(Timers, TheDisplayCountsDownEachSecondAndTurnsRedNearTheEnd) {
  struct Case {
    std::string type, fields;
    std::vector<std::string> shown;  // at 0 s (first frame), 1 s, 2 s, ...
    // An index past the end of the list, such as 99, means that no sample may be red.
    std::size_t red_from;            // index into `shown`
  };
  // With mm_ss the first frame still shows the plain number, and the two-part form starts with the
  // first tick. The red_from values pin the threshold from both sides: 10 is not red and 9 is for
  // TimeScript, while TimeScript_cat changes between 30 and 29.
  const Case cases[] = {
      {"TimeScript", R"("TimerVal": 65, "mm_ss": true)", {"65", "01:04", "01:03"}, 99},
      {"TimeScript", R"("TimerVal": 95, "mm_ss": true)", {"95", "01:34", "01:33"}, 99},  // 1.57 minutes show 01
      {"TimeScript", R"("TimerVal": 11, "mm_ss": true)", {"11", "00:10", "00:09", "00:08"}, 2},
      {"TimeScript", R"("TimerVal": 12)", {"12", "11", "10", "9"}, 3},
      {"TimeScript_cat", R"("TimerVal": 31)", {"31", "30", "29"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.fields);
    fresh();
    load(3, timer_level(c.type, c.fields));
    obj(level_path() + "/Timer")->set_active(true);
    h->step();
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(h->text(level_path() + "/Timer"), c.shown[i]) << i << " s";
      // Comparing two booleans also catches a display that turns red too early.
      EXPECT_EQ(get<bw::Text>(level_path() + "/Timer")->color == red, i >= c.red_from) << i << " s";
      h->run(1);
    }
  }
}

TEST_F(Timers, TimeOutSwitchesTheMechanicsOffAndFailsOnceWithinHalfASecond) {
  load(3, timer_level("TimeScript", R"("TimerVal": 3, "mechanics": "../Mechanics")"));
  obj(level_path() + "/Timer")->set_active(true);
  // Just short of the third tick, two ticks have taken 3 down to 1.
  h->run(2.95);
  EXPECT_EQ(h->text(level_path() + "/Timer"), "1");
  EXPECT_FALSE(failed());
  h->run(0.1);
  EXPECT_EQ(h->text(level_path() + "/Timer"), "0");
  // This reaches 3.5 s. Zero is shown by 3.05 s, but the failure may follow up to half a second
  // after the last tick, so it is asserted only here.
  h->run(0.45);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(h->active(level_path() + "/Mechanics"));
  EXPECT_EQ(events("Level_Failed_modethree_1"), 1);
}

TEST_F(Timers, TheRaceCountdownShowsItsDisplayAndFailsWithoutMechanics) {
  load(2, R"({"children": [{"name": "Mechanics"}, {"name": "Display", "active": false, "components": [{"type": "Text"}]},
      {"name": "Timer", "components": [{"type": "TimeScript_cat", "enabled": false, "TimerVal": 1,
        "TimerText": "../Display", "Timer_obj": "../Display"}]}]})");
  get<TimeScript_cat>(level_path() + "/Timer")->set_enabled(true);
  // No frame runs in between, so enabling the component must itself show the display.
  EXPECT_TRUE(h->active(level_path() + "/Display"));
  // One second of countdown, half a second for the check, and a small margin.
  h->run(1.55);
  EXPECT_TRUE(failed());
  EXPECT_EQ(events("Level_Failed_modetwo_1"), 1);
}

TEST_F(Timers, StopFreezesTheValueButNotTheCheck) {
  for (float start : {5.0f, 0.0f}) {
    SCOPED_TRACE(start);
    fresh();
    load(3, timer_level("TimeScript", R"("Stop": true, "TimerVal": )" + std::to_string(static_cast<int>(start))));
    obj(level_path() + "/Timer")->set_active(true);
    h->run(0.55);
    // Stop holds both values, yet a timer already at zero must still fail within the first half
    // second.
    EXPECT_EQ(failed(), start <= 0);
    if (start > 0) {
      // Twice the starting value, so a countdown that still ran would have expired.
      h->run(10);
      EXPECT_EQ(h->text(level_path() + "/Timer"), "5");
      EXPECT_FALSE(failed());
    }
  }
}

TEST_F(Timers, APauseFreezesTheCountdownAndADeactivationStopsIt) {
  load(3, timer_level("TimeScript", R"("TimerVal": 20)"));
  bw::Object* timer = obj(level_path() + "/Timer");
  timer->set_active(true);
  h->run(2.05);
  h->world().time().time_scale = 0;
  h->run(5);
  EXPECT_EQ(h->text(level_path() + "/Timer"), "18");
  h->world().time().time_scale = 1;
  timer->set_active(false);
  // Longer than the 18 s left, so a timer still ticking while inactive would change the value and
  // fail the level.
  h->run(30);
  EXPECT_FLOAT_EQ(get<TimeScript>(level_path() + "/Timer")->TimerVal, 18);
  EXPECT_FALSE(failed());
}

TEST(CountdownText, MinutesAndSecondsHaveTwoDigitsEach) {
  EXPECT_EQ(Countdown::mm_ss_text(1, 15), "01:15");
  EXPECT_EQ(Countdown::mm_ss_text(0, 5), "00:05");
  EXPECT_EQ(Countdown::mm_ss_text(12, 0), "12:00");
  // The sign comes on top of the two digits, and each part carries its own.
  EXPECT_EQ(Countdown::mm_ss_text(-1, -1), "-01:-01");
  EXPECT_EQ(Countdown::plain_text(59), "59");
  EXPECT_EQ(Countdown::plain_text(-2), "-2");
  EXPECT_EQ(Countdown::plain_text(2.5f), "2.5");
}

}  // namespace
}  // namespace brightwood::test
