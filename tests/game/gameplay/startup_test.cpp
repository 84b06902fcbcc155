// Start-up of the gameplay scene: which level wakes, the start event, the loading screen, the
// opening cutscene of the first mode, the screen services and the back key.
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

struct GameplayStartup : GameplayFixture {
  // Counts the direct children of the mode's parent whose own switch is on, whether or not the
  // parent itself is active. The Start object is such a child too and would be counted if left on.
  // The parent must exist, so mode has to be 1, 2 or 3.
  int active_levels(int mode) const {
    bw::Object* parent = h->find("/Levels/Mode" + std::to_string(mode));
    int n = 0;
    for (std::size_t i = 0; i < parent->child_count(); ++i) n += parent->child(i)->active_self() ? 1 : 0;
    return n;
  }
};

TEST_F(GameplayStartup, ActivatesTheSelectedLevelOfTheModeAndLogsTheStartOnce) {
  struct Case {
    int mode, level;
  };
  for (const Case c : {Case{1, 3}, Case{1, 10}, Case{2, 1}, Case{2, 7}, Case{3, 3}, Case{3, 5}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    fresh();
    // The start of the scene has to put this back to 1.0, or a level entered after a level end
    // would crawl.
    h->world().time().time_scale = 0.001;  // as a level end leaves it
    play(c.mode, c.level);
    EXPECT_TRUE(h->active(level_path(c.mode, c.level)));
    // Only the selected level wakes, and no level of the other modes.
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(active_levels(m), m == c.mode ? 1 : 0);
    EXPECT_FALSE(h->find("/Levels/Mode" + std::to_string(c.mode) + "/Start")->active_self());
    EXPECT_EQ(time_scale(), 1.0);
    h->run(1);
    const std::string started = std::string("Level_Started_") + mode_word(c.mode) + "_" + std::to_string(c.level);
    EXPECT_EQ(events(started), 1);
    // The total over all design events is one, so the start is logged once and nothing else is
    // logged beside it.
    EXPECT_EQ(h->design_events().size(), 1u);
    EXPECT_EQ(h->find("/Town/City_Env")->active_self(), c.mode == 1);
  }
}

TEST_F(GameplayStartup, ASelectedLevelOutsideTheListPlaysTheNearestLevel) {
  struct Case {
    int stored, played;
  };
  // Stored values past the end play level 5 and those below the start play level 1. The start
  // event carries the level played, so a stored 7 logs 5.
  for (const Case c : {Case{6, 5}, Case{7, 5}, Case{0, 1}, Case{-1, 1}}) {
    SCOPED_TRACE(c.stored);
    fresh();
    play(3, c.stored);
    EXPECT_EQ(active_levels(3), 1);
    EXPECT_TRUE(h->active(level_path(3, c.played)));
    EXPECT_EQ(events("Level_Started_modethree_" + std::to_string(c.played)), 1);
    // The corrected selection must also hold at the end of the level: with no delay, the panel is
    // up one frame later.
    gsh()->level_complete_dailoug(0);
    h->step();
    EXPECT_TRUE(h->active("/LevelEndCanvas/LevelComplete"));
  }
}

TEST_F(GameplayStartup, WithoutAModeNothingIsActivatedButTheLoadingScreenRuns) {
  // Loads the scene directly, since play() would set a mode flag.
  ASSERT_TRUE(h->load_scene(scenes::gameplay));
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(active_levels(m), 0);
  EXPECT_TRUE(h->design_events().empty());
  EXPECT_TRUE(h->active("/OverlayCanvas/LoadingScreen"));
  h->run(2.1);
  EXPECT_FALSE(h->active("/OverlayCanvas/LoadingScreen"));
  // With no level in play both ends are ignored. The run is longer than the second or so a level
  // end takes to freeze the game, so the scale of 1.0 shows that no freeze was started.
  gsh()->level_complete_dailoug(0);
  gsh()->level_fail_dailoug();
  h->run(1.5);
  EXPECT_FALSE(h->active("/LevelEndCanvas"));
  EXPECT_EQ(time_scale(), 1.0);
}

TEST_F(GameplayStartup, LoadingScreenShowsForTwoSeconds) {
  play(3, 2);
  EXPECT_TRUE(h->active("/OverlayCanvas/LoadingScreen"));
  // 1.9 and then 2.1 seconds bracket the two-second length.
  h->run(1.9);
  EXPECT_TRUE(h->active("/OverlayCanvas/LoadingScreen"));
  h->run(0.2);
  EXPECT_FALSE(h->active("/OverlayCanvas/LoadingScreen"));
}

TEST_F(GameplayStartup, FirstPlayOfTheFirstLevelRunsTheOpeningCutsceneOnce) {
  play(1, 1);
  // The objective is handed over while the loading screen is up, yet its dialog must stay closed
  // because the cutscene comes first.
  gsh()->initializeObjective_Text("Drive to the park");
  h->run(2.1);
  EXPECT_FALSE(h->active("/GameplayCanvas/Objective"));
  // The flag is already stored while the cutscene is still running, not at its end.
  EXPECT_EQ(h->prefs().get_int(Keys::firstscene, 0), 1);
  EXPECT_TRUE(h->active("/Town/Park"));
  EXPECT_TRUE(h->active("/Cameras/CameraCutscene1_2"));
  // The first camera holds for about 18 seconds after the loading screen. At 20.2 seconds the
  // second has taken over, and by 20.5 it is off and the actors and controls are in place.
  h->run(18.1);
  EXPECT_FALSE(h->active("/Cameras/CameraCutscene1_2"));
  EXPECT_TRUE(h->active("/Cameras/CameraCutscene1"));
  h->run(0.3);
  EXPECT_FALSE(h->active("/Cameras/CameraCutscene1"));
  EXPECT_TRUE(h->active("/Actors/Father"));
  EXPECT_TRUE(h->active("/Actors/SonWithFather"));
  EXPECT_TRUE(h->active("/Actors/PlayerCar"));
  EXPECT_TRUE(h->active("/ControlsCanvas/GP_3/ThirdPersonControls"));
  EXPECT_FALSE(h->active("/Town/Park"));
  const bw::Vec3 spawn = h->find(level_path(1, 1) + "/CharacterSpawn")->position();
  // Placed there a few frames ago; physics may have settled him a little since.
  EXPECT_NEAR(glm::distance(h->find("/Actors/Father")->position(), spawn), 0.0f, 0.1f);

  // The next play of the level goes straight to play.
  fresh();
  // The new harness does not carry over what the first run stored, so the flag is set by hand.
  h->prefs().set_int(Keys::firstscene, 1);
  play(1, 1);
  gsh()->initializeObjective_Text("Drive to the park");
  h->run(2.5);
  EXPECT_TRUE(h->active("/GameplayCanvas/Objective"));
  EXPECT_FALSE(h->active("/Cameras/CameraCutscene1_2"));
}

TEST_F(GameplayStartup, ObjectiveDialogOkHandsOverToWalking) {
  play(3, 1);
  h->run(2.1);
  gsh()->initializeObjective_Text("Find the dog");
  EXPECT_EQ(h->text("/GameplayCanvas/Objective/Body/Text"), "Find the dog");
  EXPECT_TRUE(h->active("/GameplayCanvas/Objective"));
  // This call replaces the text of the dialog that initializeObjective_Text opened.
  gsh()->objective_text("Find the ball");
  EXPECT_EQ(h->text("/GameplayCanvas/Objective/Body/Text"), "Find the ball");

  // The groups are hidden first so that their return can only come from the OK button.
  gsh()->hide_all_game_play_buttons();
  ASSERT_TRUE(h->press("/GameplayCanvas/Objective/OkButton"));
  EXPECT_FALSE(h->active("/GameplayCanvas/Objective"));
  EXPECT_TRUE(h->active("/Actors/Mother"));
  EXPECT_TRUE(h->active("/Cameras/ThirdPersonCam"));
  // Read through active_self because the group above may still be hidden at this moment; active()
  // would then say no whichever controls were chosen.
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3/ThirdPersonControls")->active_self());
  EXPECT_FALSE(h->find("/ControlsCanvas/GP_3/VehicleControls")->active_self());
  // The groups return about two seconds after OK: still hidden at 1.9, showing at 2.1.
  h->run(1.9);
  EXPECT_FALSE(h->active("/GameplayCanvas/GP_1"));
  h->run(0.2);
  for (const char* g : {"/GameplayCanvas/GP_1", "/GameplayCanvas/GP_2", "/ControlsCanvas/GP_3"}) EXPECT_TRUE(h->active(g)) << g;
}

TEST_F(GameplayStartup, SecondaryBannerShowsForEightSecondsAndANewerOneOnlyChangesTheText) {
  play(2, 1);
  const std::string banner = "/GameplayCanvas/SecondaryObjective";
  gsh()->ShowSecondaryObjective("Park near the shop");
  EXPECT_TRUE(h->active(banner));
  EXPECT_EQ(h->text(banner + "/Text"), "Park near the shop");
  h->run(5);
  // Five seconds in, the new text takes over the open banner without restarting its time: it
  // closes at 8 seconds, not at 13.
  gsh()->ShowSecondaryObjective("Now walk home");
  EXPECT_EQ(h->text(banner + "/Text"), "Now walk home");
  h->run(3.1);
  // The first banner's sequence closes it at its own end.
  EXPECT_FALSE(h->active(banner));
  // Runs to 13.1 seconds, past the point where a second sequence of eight seconds would have
  // ended, to show that the banner does not come back.
  h->run(5);
  EXPECT_FALSE(h->active(banner));

  gsh()->ShowSecondaryObjective("Again");
  ASSERT_TRUE(h->press(banner + "/CloseButton"));
  EXPECT_FALSE(h->active(banner));
}

TEST_F(GameplayStartup, NumberedSecondaryObjectivesComeFromTheListInTheFirstModeOnly) {
  play(1, 2);
  gsh()->openSecondaryObjective(1);
  // The number serves as the list's index unchanged.
  EXPECT_EQ(h->text("/GameplayCanvas/SecondaryObjective/Text"), gsh()->secObjective.at(1));

  fresh();
  play(3, 2);
  // Puts a known text in the banner first, so that finding it unchanged proves the numbered call
  // did nothing in this mode.
  gsh()->ShowSecondaryObjective("Kept");
  gsh()->openSecondaryObjective(1);
  EXPECT_EQ(h->text("/GameplayCanvas/SecondaryObjective/Text"), "Kept");
  EXPECT_TRUE(h->active("/GameplayCanvas/SecondaryObjective"));
}

TEST_F(GameplayStartup, FadeGoesToBlackAndBackOnlyForPlusOrMinusOne) {
  play(3, 1);
  const std::string fade = "/OverlayCanvas/FadeToBlack";
  // A value of 0.5 must leave the fade object off.
  gsh()->start_sequence(gsh()->initFadeToBlack(0.5f));
  h->run(0.1);
  EXPECT_FALSE(h->active(fade));

  gsh()->start_sequence(gsh()->initFadeToBlack(1.0f));
  // Already on before a frame has run, so the sequence does its first step as soon as it is
  // started.
  EXPECT_TRUE(h->active(fade));
  auto* animator = h->find(fade)->get<bw::Animator>();
  ASSERT_NE(animator, nullptr);
  // The animator's flag turns on at about 2 seconds and the object goes off at about 4; the runs
  // stop at 1.9, 2.1, 3.9 and 4.1 to bracket both.
  h->run(1.9);
  EXPECT_FALSE(animator->get_bool("fadeToBlack"));
  h->run(0.2);
  EXPECT_TRUE(animator->get_bool("fadeToBlack"));
  h->run(1.8);
  EXPECT_TRUE(h->active(fade));
  h->run(0.2);
  EXPECT_FALSE(h->active(fade));
}

TEST_F(GameplayStartup, TheBackKeyPausesEvenDuringTheLoadingScreen) {
  play(2, 3);
  h->key_back();
  h->step();
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
  EXPECT_FALSE(h->active("/GameplayCanvas/GP_1"));
  // Longer than the half second a pause waits before it freezes the game.
  h->run(0.6);
  EXPECT_DOUBLE_EQ(time_scale(), 0.001);
}

TEST_F(GameplayStartup, TestSwitchesCompleteOrFailOnTheNextFrame) {
  play(3, 2, 2);
  gsh()->level_complete_test = true;
  h->step();
  // The frame that acts on the switch also clears it, so one setting gives one completion.
  EXPECT_FALSE(gsh()->level_complete_test);
  h->run(1.1);
  EXPECT_TRUE(h->active("/LevelEndCanvas/LevelComplete"));

  fresh();
  play(3, 2, 2);
  gsh()->level_fail_test = true;
  h->step();
  EXPECT_FALSE(gsh()->level_fail_test);
  // Failure has no delay, so its panel is up right after the step, while the completion above was
  // given another 1.1 seconds.
  EXPECT_TRUE(h->active("/LevelEndCanvas/LevelFailed"));
}

}  // namespace
}  // namespace brightwood::test
