// The end of a level: progression, the first end wins, the freeze, pause and the buttons of the
// level-end panels.
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

struct GameplayLevelEnd : GameplayFixture {
  // Reads the controller's own field, so a test can compare it with the stored value that
  // pref(mode, true) returns; the two must move together. A mode other than 1 or 2 falls through
  // to the third field.
  int unlocked_field(int mode) const {
    return mode == 1   ? gsh()->unlockedLevel_Prefs_mode1
           : mode == 2 ? gsh()->unlockedLevel_Prefs_mode2
                       : gsh()->unlockedLevel_Prefs_mode3;
  }
};

// Both paths also serve as prefixes: a button on a panel is reached by adding its name, as in
// complete_panel + "/NextButton".
const std::string complete_panel = "/LevelEndCanvas/LevelComplete";
const std::string fail_panel = "/LevelEndCanvas/LevelFailed";

// The unlock value rises by one only when the completed level equals it: in mode 2, level 4 with
// unlock 4 gives 5, while level 3 with unlock 5 stays at 5.
TEST_F(GameplayLevelEnd, CompletionRaisesTheUnlockValueOnlyForTheHighestOpenLevel) {
  struct Case {
    const char* what;
    int mode, level, unlock;  // unlock -1: key absent (reads 1)
    int unlock_after;
  };
  // The last level of a mode still raises the value, so it may end one past the number of levels:
  // 11 in the first mode, 6 in the third.
  const Case cases[] = {
      {"highest open level", 2, 4, 4, 5},
      {"replay of an older level", 2, 3, 5, 5},
      {"first level, key absent", 1, 1, -1, 2},
      {"last level of the third mode", 3, 5, 5, 6},
      {"last level of the first mode", 1, 10, 10, 11},
      {"unlock value past the selection", 3, 2, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // The journal is reached through free functions, not through the harness, so each case clears
    // it by hand; the count further down expects exactly one entry.
    bw::clear_journal();
    // Only the case of mode 1, level 1 needs this: without the flag the opening cutscene would run
    // first.
    h->prefs().set_int(Keys::firstscene, 1);
    play(c.mode, c.level, c.unlock);
    gsh()->level_complete_dailoug(0.5f);
    // The delay is 0.5, so the panel must still be down at 0.4 and up at 0.6.
    h->run(0.4);
    EXPECT_FALSE(h->active(complete_panel));
    h->run(0.2);
    EXPECT_TRUE(h->active(complete_panel));
    EXPECT_FALSE(h->active(fail_panel));
    EXPECT_EQ(pref(c.mode, true), c.unlock_after);
    EXPECT_EQ(unlocked_field(c.mode), c.unlock_after);
    const std::string n = std::to_string(c.level);
    EXPECT_EQ(events(std::string("Level_Completed_") + mode_word(c.mode) + "_" + n), 1);
    EXPECT_EQ(journal_count("completed mode " + std::to_string(c.mode) + " level " + n), 1);
    // The level is switched off, the play-time canvases give way to the level-end one.
    EXPECT_FALSE(h->active(level_path(c.mode, c.level)));
    EXPECT_FALSE(h->active("/GameplayCanvas"));
    EXPECT_FALSE(h->active("/ControlsCanvas"));
    EXPECT_TRUE(h->active("/LevelEndCanvas"));
    EXPECT_FALSE(h->active("/LevelEndCanvas/RateDialog"));
    EXPECT_EQ(h->engine().device().vibration_count(), 1);
    EXPECT_EQ(time_scale(), 1.0);
    // The freeze follows the panel instead of coming with it: the scale is still 1.0 at 0.6
    // seconds and has dropped by 1.65.
    h->run(1.05);
    EXPECT_DOUBLE_EQ(time_scale(), 0.001);
  }
}

TEST_F(GameplayLevelEnd, FailureEndsAtOnceAndNeverRaisesTheUnlockValue) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    fresh();
    bw::clear_journal();
    h->prefs().set_int(Keys::firstscene, 1);
    // Level 4 with unlock 4 is the very case in which a completion would raise the value to 5, so
    // a stored 4 afterwards shows that failure leaves it alone.
    play(mode, 4, 4);
    gsh()->level_fail_dailoug();
    // No frame has run since the call: the panel, the canvases, the event and the journal entry
    // must all be settled inside it.
    EXPECT_TRUE(h->active(fail_panel));
    EXPECT_FALSE(h->active(complete_panel));
    EXPECT_FALSE(h->active(level_path(mode, 4)));
    EXPECT_FALSE(h->active("/GameplayCanvas"));
    EXPECT_EQ(pref(mode, true), 4);
    EXPECT_EQ(events(std::string("Level_Failed_") + mode_word(mode) + "_4"), 1);
    EXPECT_EQ(journal_count("failed mode " + std::to_string(mode) + " level 4"), 1);
    h->run(1.05);
    EXPECT_DOUBLE_EQ(time_scale(), 0.001);
    // Later ends are ignored.
    gsh()->level_fail_dailoug();
    // With a delay of zero an accepted completion would show its panel almost at once, so the
    // short run is enough to prove that it was refused.
    gsh()->level_complete_dailoug(0);
    h->run(0.1);
    EXPECT_EQ(events(std::string("Level_Failed_") + mode_word(mode) + "_4"), 1);
    EXPECT_FALSE(h->active(complete_panel));
  }
}

TEST_F(GameplayLevelEnd, FailureWithinTheCompletionDelayWins) {
  play(2, 4, 4);
  // This completion only waits. The failure one second later claims the end, and the waiting one
  // must notice that when its delay runs out.
  gsh()->level_complete_dailoug(2);
  h->run(1);
  gsh()->level_fail_dailoug();
  EXPECT_TRUE(h->active(fail_panel));
  h->run(0.9);  // the game freezes here; give the delay scaled time to run out
  // Set by hand so that the delay really expires. Under the freeze it would hardly move, and the
  // missing panel below would prove nothing.
  h->world().time().time_scale = 1;
  h->run(2);
  EXPECT_FALSE(h->active(complete_panel));
  EXPECT_TRUE(h->active(fail_panel));
  EXPECT_EQ(pref(2, true), 4);
  EXPECT_EQ(events("Level_Completed_modetwo_4"), 0);
  EXPECT_EQ(events("Level_Failed_modetwo_4"), 1);
}

TEST_F(GameplayLevelEnd, TwoCompletionsMakeOneEventAndOneStep) {
  play(3, 2, 2);
  // Both completions are pending before a frame runs, with delays of 0 and 3; the first to expire
  // ends the level.
  gsh()->level_complete_dailoug(0);
  gsh()->level_complete_dailoug(3);
  h->run(1.05);
  h->world().time().time_scale = 1;  // let the second delay run out
  h->run(3);
  // The event and journal counts are what reveal a second completion. The unlock value could not:
  // once it has gone from 2 to 3, level 2 is no longer the highest open level and would not raise
  // it again.
  EXPECT_EQ(events("Level_Completed_modethree_2"), 1);
  EXPECT_EQ(journal_count("completed mode 3 level 2"), 1);
  EXPECT_EQ(pref(3, true), 3);
}

TEST_F(GameplayLevelEnd, TheCompletionDelayStallsWhilePaused) {
  play(3, 2, 2);
  begin_play();
  gsh()->level_complete_dailoug(1);
  ASSERT_TRUE(press("/GameplayCanvas/GP_1/PauseButton"));
  // About half a second of the one-second delay passes before the pause takes hold, and the rest
  // of this run at scale 0.001 adds only some 0.005. The 0.6 seconds after the resume cover what
  // remains.
  h->run(5);
  EXPECT_FALSE(h->active(complete_panel));
  ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
  h->run(0.6);
  EXPECT_TRUE(h->active(complete_panel));
}

TEST_F(GameplayLevelEnd, PauseFreezesAfterHalfASecondAndResumeBringsBackTheGroupsThatWereShowing) {
  play(3, 1);
  h->run(2.1);
  ASSERT_TRUE(press("/GameplayCanvas/Objective/OkButton"));
  // The control groups come up about two seconds after OK; the pause needs them showing, or there
  // would be nothing to bring back.
  h->run(2.1);
  ASSERT_TRUE(h->active("/GameplayCanvas/GP_2"));
  ASSERT_TRUE(h->active("/ControlsCanvas/GP_3"));
  ASSERT_TRUE(press("/GameplayCanvas/GP_1/PauseButton"));
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
  for (const char* g : {"/GameplayCanvas/GP_1", "/GameplayCanvas/GP_2", "/ControlsCanvas/GP_3"}) EXPECT_FALSE(h->active(g)) << g;
  // 0.45 and then 0.55 seconds bracket the half-second wait before the freeze.
  h->run(0.45);
  EXPECT_EQ(time_scale(), 1.0);
  h->run(0.1);
  EXPECT_DOUBLE_EQ(time_scale(), 0.001);

  ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
  // Checked with no frame in between: the press itself restores the scale, closes the dialog and
  // shows the groups.
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));
  // Without its controls a touch player could not go on.
  for (const char* g : {"/GameplayCanvas/GP_1", "/GameplayCanvas/GP_2", "/ControlsCanvas/GP_3"}) EXPECT_TRUE(h->active(g)) << g;
}

// The back key opens the pause dialog and, pressed again, resumes as the Resume button does.
TEST_F(GameplayLevelEnd, ResumeKeepsHiddenWhatThePauseFoundHiddenAndTheBackKeyTogglesThePause) {
  play(3, 1);
  begin_play();
  // As a level does while the player watches a scene.
  gsh()->hide_all_game_play_buttons();
  // GP_1 holds the pause button, so it alone comes back. GP_2 and GP_3 stay hidden, which is the
  // state the pause has to remember.
  h->find("/GameplayCanvas/GP_1")->set_active(true);
  for (const bool by_key : {true, false}) {
    SCOPED_TRACE(by_key ? "resumed by the back key" : "resumed by its button");
    if (by_key) {
      // The back key gets a frame in which to be read, whereas a press on a button acts within the
      // call.
      h->key_back();
      h->step();
    } else {
      ASSERT_TRUE(press("/GameplayCanvas/GP_1/PauseButton"));
    }
    h->run(1);
    EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
    EXPECT_DOUBLE_EQ(time_scale(), 0.001);
    if (by_key) {
      h->key_back();
      h->step();
    } else {
      ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
    }
    EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));
    EXPECT_EQ(time_scale(), 1.0);
    // active_self reads the object's own switch, so a group cannot pass as hidden merely because
    // its canvas is off.
    EXPECT_TRUE(h->find("/GameplayCanvas/GP_1")->active_self());
    EXPECT_FALSE(h->find("/GameplayCanvas/GP_2")->active_self());
    EXPECT_FALSE(h->find("/ControlsCanvas/GP_3")->active_self());
  }
}

TEST_F(GameplayLevelEnd, AResumeBeforeThePauseTakesEffectCallsThePauseOff) {
  play(3, 1);
  begin_play();
  ASSERT_TRUE(press("/GameplayCanvas/GP_1/PauseButton"));
  // 0.2 seconds is short of the half second after which the pause freezes the game. The resume
  // must cancel that pending freeze, or the game would stop with no dialog up to release it.
  h->run(0.2);
  ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
  h->run(1);
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));

  // A pause after that one still takes effect.
  ASSERT_TRUE(press("/GameplayCanvas/GP_1/PauseButton"));
  h->run(0.6);
  EXPECT_DOUBLE_EQ(time_scale(), 0.001);
}

TEST_F(GameplayLevelEnd, TheBackKeyStillPausesAfterTheEndAndResumeUnfreezes) {
  play(3, 2, 2);
  gsh()->level_fail_dailoug();
  h->run(1.1);
  // The key has to work while the level-end freeze holds. Resuming then lifts that freeze too, but
  // does not undo the end: the failed panel stays up and the level stays off.
  h->key_back();
  h->step();
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
  ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_TRUE(h->active(fail_panel));
  EXPECT_FALSE(h->active(level_path(3, 2)));
}

TEST_F(GameplayLevelEnd, RestartReloadsTheSameLevelAndHomeGoesToTheMenu) {
  play(2, 3, 3);
  past_loading();
  gsh()->level_fail_dailoug();
  h->run(1.1);
  // The active scene is the gameplay scene before and after a restart, so the load count is what
  // proves that a reload took place.
  const auto loads = h->world().scenes_loaded();
  ASSERT_TRUE(press(fail_panel + "/RestartButton"));
  EXPECT_EQ(time_scale(), 1.0);
  h->step();
  EXPECT_EQ(h->world().scenes_loaded(), loads + 1);
  EXPECT_EQ(h->world().active_scene(), scenes::gameplay);
  EXPECT_TRUE(h->active(level_path(2, 3)));
  EXPECT_FALSE(h->active(fail_panel));

  // The reloaded scene puts up its loading screen again, which would cover the panel's buttons.
  past_loading();
  gsh()->level_fail_dailoug();
  h->run(1.1);
  ASSERT_TRUE(press(fail_panel + "/HomeButton"));
  EXPECT_EQ(time_scale(), 1.0);
  h->step();
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
}

TEST_F(GameplayLevelEnd, NextWalksThroughTheModeAndReturnsToTheMenuAfterItsLastLevel) {
  struct Case {
    int mode, level;
    int next;  // 0: back to the menu
  };
  // The third mode ends at level 5 and the other two at level 10, so level 5 of mode 3 returns to
  // the menu while level 4 leads on to 5.
  for (const Case c :
       {Case{3, 1, 2}, Case{3, 4, 5}, Case{3, 5, 0}, Case{1, 3, 4}, Case{1, 10, 0}, Case{2, 9, 10}, Case{2, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    play(c.mode, c.level, c.level);
    past_loading();
    gsh()->level_complete_dailoug(0);
    // A level that opens with a dialogue (2-9) shows its panel once the lines are spoken.
    for (int f = 0; f < 60 * 40 && !h->active(complete_panel); ++f) h->step();
    // Lets the freeze set in first, so that the next level has to start from a slowed game and
    // still run at scale 1.0.
    h->run(1.1);
    ASSERT_TRUE(press(complete_panel + "/NextButton"));
    // Only the way back from the third mode opens its level selection; read before the menu
    // could consume the message.
    EXPECT_EQ(h->prefs().has(Keys::Coming_GP), c.next == 0 && c.mode == 3);
    h->step();
    if (c.next > 0) {
      EXPECT_EQ(h->world().active_scene(), scenes::gameplay);
      EXPECT_EQ(pref(c.mode, false), c.next);
      EXPECT_TRUE(h->active(level_path(c.mode, c.next)));
      EXPECT_EQ(time_scale(), 1.0);
    } else {
      EXPECT_EQ(h->world().active_scene(), scenes::menu);
      // Going back to the menu leaves the selection where it was: after level 10 it still reads
      // 10, not 11.
      EXPECT_EQ(pref(c.mode, false), c.level);
    }
  }
}

TEST_F(GameplayLevelEnd, NextAfterTheLastThirdModeLevelLeavesTheReturnMessage) {
  play(3, 5, 5);
  past_loading();
  gsh()->level_complete_dailoug(0);
  h->run(1.1);
  ASSERT_TRUE(press(complete_panel + "/NextButton"));
  // Read before the menu's first frame consumes it.
  EXPECT_EQ(h->prefs().get_string(Keys::Coming_GP), "Yes");
  // The press only requests the menu; the change of scene waits for the next frame, which is why
  // the message can still be read here.
  EXPECT_EQ(h->world().pending_scene(), scenes::menu);
}

TEST_F(GameplayLevelEnd, GoToSecondModeLeavesBothMessagesAndLoadsTheMenu) {
  play(1, 2, 2);
  past_loading();
  gsh()->level_complete_dailoug(0);
  h->run(1.1);
  ASSERT_TRUE(press(complete_panel + "/Mode2Button"));
  // The default of 0 differs from the expected 1, so an absent key fails the check.
  EXPECT_EQ(h->prefs().get_int(Keys::Direct_mode2, 0), 1);
  EXPECT_EQ(h->prefs().get_string(Keys::Coming_GP), "Yes");
  EXPECT_EQ(h->world().pending_scene(), scenes::menu);
  h->step();
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
}

TEST_F(GameplayLevelEnd, RateDialogOpensTheStorePageAndNotNowShowsTheCompletePanel) {
  play(3, 1, 1);
  past_loading();
  gsh()->level_complete_dailoug(0);
  h->run(1.1);
  // A completion leaves this dialog off, so the test switches it on itself.
  h->find("/LevelEndCanvas/RateDialog")->set_active(true);
  ASSERT_TRUE(press("/LevelEndCanvas/RateDialog/RateButton"));
  EXPECT_EQ(events("Rated_from_Gameplay"), 1);
  // An assertion and not an expectation, because the next line reads the first entry and needs one
  // to exist.
  ASSERT_EQ(h->engine().device().opened().size(), 1u);
  EXPECT_EQ(h->engine().device().opened()[0], gsh()->storePage_URL);

  // The panel is already up from the completion. Unless it is switched off here, the last check
  // would pass even if the button did nothing.
  h->find(complete_panel)->set_active(false);
  ASSERT_TRUE(press("/LevelEndCanvas/RateDialog/NotNowButton"));
  EXPECT_FALSE(h->active("/LevelEndCanvas/RateDialog"));
  EXPECT_TRUE(h->active(complete_panel));
}

}  // namespace
}  // namespace brightwood::test
