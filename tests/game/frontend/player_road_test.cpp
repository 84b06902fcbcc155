// The road a player walks, pressed where a finger would land: the splash and its consent
// question, the level selections of the three modes, a level from its loading screen through the
// objective, pause, restart and home, level ends with their progression and the next level, and a
// restart of the program that keeps what was saved.
#include <algorithm>
#include <string_view>

#include "game/audio/SoundManager_Script.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

using testing::FrontendFixture;

const std::string complete_panel = "/LevelEndCanvas/LevelComplete";
const std::string fail_panel = "/LevelEndCanvas/LevelFailed";
const std::string objective = "/GameplayCanvas/Objective";
const std::string pause_button = "/GameplayCanvas/GP_1/PauseButton";
const std::string pause_box = "/OverlayCanvas/PauseDialog/Box";
const std::string gameplay_loading = "/OverlayCanvas/LoadingScreen";
const std::string menu_loading = "/Canvas/LoadingScreen";

std::string level_object(int mode, int n) { return "/Levels/Mode" + std::to_string(mode) + "/Level" + std::to_string(n); }

class PlayerRoad : public FrontendFixture {
 protected:
  bw::UiSystem& ui() { return *h->world().facility<bw::UiSystem>(); }

  bool reachable(const std::string& path) { return static_cast<bool>(h->can_press(path)); }

  // A touch on the button's centre; the frame it ends in is not run yet.
  ::testing::AssertionResult touch(const std::string& path) {
    const bw::PressResult r = h->press(path);
    if (!r) return ::testing::AssertionFailure() << r.message;
    return ::testing::AssertionSuccess();
  }
  // A touch and the frame after it; a scene it loads has had its first frame.
  ::testing::AssertionResult tap(const std::string& path) {
    ::testing::AssertionResult r = touch(path);
    if (!r) return r;
    const auto loads = h->world().scenes_loaded();
    h->step();
    if (h->world().scenes_loaded() != loads) h->step();
    return r;
  }

  // A press along a slider, `share` of the way from its left end; returns the value it took.
  float slide(const std::string& path, float share) {
    bw::Object* o = h->find(path);
    const bw::Rect r = o->get<bw::RectTransform>()->canvas_rect();
    EXPECT_EQ(ui().click({r.min.x + share * r.size.x, r.center().y}), o->get<bw::Slider>()) << path;
    h->step();
    return o->get<bw::Slider>()->value();
  }

  // From the main menu to a mode's level selection, the way the menu offers it.
  void go_to_mode(int mode) {
    if (mode == 3) {
      ASSERT_TRUE(tap("/Canvas/MainMenu/Play"));
    } else {
      ASSERT_TRUE(tap("/Canvas/MainMenu/Modes"));
      ASSERT_TRUE(tap("/Canvas/DogSelection/Select"));
      ASSERT_TRUE(tap("/Canvas/ModeSelection/Mode" + std::to_string(mode)));
    }
    ASSERT_TRUE(h->active("/Canvas/LevelSelection" + std::to_string(mode)));
  }

  // A level button press: the menu's loading screen, then the gameplay scene behind its own.
  void start_level(int mode, int n) {
    ASSERT_TRUE(touch(level_button(mode, n)));
    EXPECT_TRUE(h->active(menu_loading));
    h->step(2);
    ASSERT_EQ(h->world().active_scene(), scenes::gameplay);
    EXPECT_TRUE(h->active(level_object(mode, n)));
    EXPECT_TRUE(h->active(gameplay_loading));
  }

  Gameplay_Script_Handler& gsh() { return *Gameplay_Script_Handler::gsh.get(); }
  double time_scale() { return h->world().time().time_scale; }
  int events(const std::string& id) const {
    const auto all = h->design_events();
    return static_cast<int>(std::count(all.begin(), all.end(), id));
  }
  int pref(std::string_view key) { return h->prefs().get_int(key, -1); }
  bool heard() { return h->world().facility<bw::AudioMixer>()->has_listener(); }
  bw::AudioSource& music() { return *SoundManager_Script::_instance->channel(SoundManager_Script::music_channel); }

  // Completes the running level through the controller, as a finish zone would, and waits for
  // the freeze that follows.
  void complete_level() {
    gsh().level_complete_dailoug(0);
    h->step();
    EXPECT_TRUE(h->active(complete_panel));
    h->run(1.05);
    EXPECT_DOUBLE_EQ(time_scale(), 0.001);
  }
};

TEST_F(PlayerRoad, FromTheSplashThroughTheModesIntoALevelAndBackHome) {
  open_menu();
  ASSERT_TRUE(h->active("/Consent/Dialog"));
  ASSERT_TRUE(tap("/Consent/Dialog/Panel/Yes"));
  EXPECT_FALSE(h->active("/Consent/Dialog"));
  EXPECT_EQ(pref(Keys::ConsentAccepted), 1);
  EXPECT_EQ(h->ads().mediation_consent(), true);

  // The menu's loading screen stands in front of everything for its four seconds.
  EXPECT_TRUE(h->active(menu_loading));
  EXPECT_FALSE(reachable("/Canvas/MainMenu/Play"));
  h->run(4.05);
  EXPECT_FALSE(h->active(menu_loading));
  EXPECT_TRUE(reachable("/Canvas/MainMenu/Play"));

  struct Case {
    int mode;
    int buttons;
    int flags;
    const char* back;
  };
  const Case cases[] = {
      {3, 5, 4, "/Canvas/LevelSelection3/Back"},
      {1, 10, 1, "/Canvas/LevelSelection1/Back"},
      {2, 10, 2, "/Canvas/LevelSelection2/Back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ASSERT_NO_FATAL_FAILURE(go_to_mode(c.mode));
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(open_levels(c.mode, c.buttons), 1);
    // A locked level is not started.
    EXPECT_FALSE(tap(level_button(c.mode, 2)));
    EXPECT_EQ(h->world().active_scene(), scenes::menu);
    ASSERT_TRUE(tap(c.back));
    EXPECT_FALSE(h->active("/Canvas/LevelSelection" + std::to_string(c.mode)));
    EXPECT_TRUE(reachable("/Canvas/MainMenu/Play"));
  }
  EXPECT_EQ(events("modeone_clicked"), 1);
  EXPECT_EQ(events("modetwo_clicked"), 1);

  ASSERT_NO_FATAL_FAILURE(go_to_mode(3));
  ASSERT_NO_FATAL_FAILURE(start_level(3, 1));
  EXPECT_EQ(pref(Keys::Selected_level_mode(3)), 1);
  EXPECT_EQ(events("Level_Clicked_modethree_1"), 1);
  EXPECT_EQ(events("Level_Started_modethree_1"), 1);
  EXPECT_EQ(music().clip(), SoundManager_Script::_instance->gameplay_music());

  // Behind the loading screen nothing can be pressed; after it the objective waits for its OK.
  EXPECT_FALSE(reachable(pause_button));
  EXPECT_FALSE(reachable(objective + "/OkButton"));
  h->run(2.05);
  EXPECT_FALSE(h->active(gameplay_loading));
  ASSERT_TRUE(h->active(objective));
  EXPECT_FALSE(h->text(objective + "/Body/Text").empty());
  EXPECT_TRUE(reachable(pause_button)) << "the pause button stays above every panel";
  ASSERT_TRUE(tap(objective + "/OkButton"));
  EXPECT_FALSE(h->active(objective));
  EXPECT_TRUE(h->active("/Actors/Mother"));
  EXPECT_TRUE(h->active("/ControlsCanvas/GP_3/ThirdPersonControls"));
  // The follow camera stays on the son, whom this level's player walks out of the house.
  EXPECT_TRUE(h->active("/Cameras/ThirdPersonCam"));
  EXPECT_EQ(h->find("/Cameras/ThirdPersonCam")->get<bw::ThirdPersonCamera>()->target.get(), h->find("/Actors/Son"));
  h->run(2.05);

  ASSERT_TRUE(tap(pause_button));
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog"));
  EXPECT_FALSE(h->active("/GameplayCanvas/GP_1"));
  EXPECT_FALSE(music().is_playing());
  h->run(0.6);
  EXPECT_DOUBLE_EQ(time_scale(), 0.001);
  ASSERT_TRUE(tap(pause_box + "/ResumeButton"));
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));
  EXPECT_TRUE(music().is_playing());

  ASSERT_TRUE(tap(pause_button));
  h->run(0.6);
  const auto loads = h->world().scenes_loaded();
  ASSERT_TRUE(tap(pause_box + "/RestartButton"));
  EXPECT_EQ(h->world().scenes_loaded(), loads + 1);
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_TRUE(h->active(level_object(3, 1)));
  EXPECT_TRUE(h->active(gameplay_loading));
  EXPECT_EQ(events("Level_Started_modethree_1"), 2);

  // The back key during the loading screen pauses; the pause dialog must show over it.
  h->run(0.5);
  h->key_back();
  h->step();
  h->run(0.6);
  EXPECT_DOUBLE_EQ(time_scale(), 0.001);
  EXPECT_TRUE(h->active(gameplay_loading));
  ASSERT_TRUE(tap(pause_box + "/ResumeButton"));
  h->run(1.5);
  EXPECT_FALSE(h->active(gameplay_loading));
  ASSERT_TRUE(tap(objective + "/OkButton"));
  h->run(2.05);

  ASSERT_TRUE(tap(pause_button));
  h->run(0.6);
  ASSERT_TRUE(tap(pause_box + "/HomeButton"));
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
  EXPECT_EQ(music().clip(), SoundManager_Script::_instance->mmSound);
  h->run(4.05);
  EXPECT_TRUE(reachable("/Canvas/MainMenu/Play"));
  // Nothing of this was progress.
  EXPECT_EQ(pref(Keys::unlockLevel_mode(3)), -1);
}

TEST_F(PlayerRoad, LevelEndsWriteProgressAndARestartedProgramKeepsIt) {
  const auto options = persistent();
  open_menu({}, options);
  ASSERT_TRUE(tap("/Consent/Dialog/Panel/No"));
  h->run(4.05);

  ASSERT_TRUE(tap("/Canvas/MainMenu/Settings"));
  const float volume = slide("/Canvas/SettingsDialog/Panel/VolumeSlider", 0.3f);
  const float music_volume = slide("/Canvas/SettingsDialog/Panel/MusicSlider", 0.8f);
  EXPECT_NEAR(volume, 0.3f, 0.15f);
  EXPECT_NEAR(music_volume, 0.8f, 0.15f);
  EXPECT_FLOAT_EQ(h->prefs().get_float(Keys::savedVolume, -1), volume);
  EXPECT_FLOAT_EQ(h->prefs().get_float(Keys::savedMusicVolume, -1), music_volume);
  ASSERT_TRUE(tap("/Canvas/SettingsDialog/Panel/Close"));

  // First mode, first level: its first play opens with the park cutscene instead of the objective.
  ASSERT_NO_FATAL_FAILURE(go_to_mode(1));
  ASSERT_NO_FATAL_FAILURE(start_level(1, 1));
  h->run(2.05);
  EXPECT_FALSE(h->active(objective));
  EXPECT_EQ(pref(Keys::firstscene), 1);
  complete_level();
  EXPECT_EQ(pref(Keys::unlockLevel_mode(1)), 2);
  EXPECT_EQ(events("Level_Completed_modeone_1"), 1);
  EXPECT_FALSE(h->active(level_object(1, 1)));
  EXPECT_TRUE(heard()) << "the level-complete jingle is heard";
  h->run(1.5);
  EXPECT_FALSE(heard()) << "then the level end silences the game";

  ASSERT_TRUE(tap(complete_panel + "/NextButton"));
  ASSERT_EQ(h->world().active_scene(), scenes::gameplay);
  EXPECT_EQ(pref(Keys::Selected_level_mode(1)), 2);
  EXPECT_TRUE(h->active(level_object(1, 2)));
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_TRUE(heard());
  // The second level opens with its kitchen cutscene; its objective follows it.
  h->run(2.05);
  EXPECT_FALSE(h->active(objective));
  h->run(14.1);
  EXPECT_TRUE(h->active(objective));

  // A failure writes nothing; its restart replays the same level.
  gsh().level_fail_dailoug();
  EXPECT_TRUE(h->active(fail_panel));
  h->run(1.05);
  ASSERT_TRUE(tap(fail_panel + "/RestartButton"));
  EXPECT_TRUE(h->active(level_object(1, 2)));
  EXPECT_EQ(pref(Keys::unlockLevel_mode(1)), 2);
  EXPECT_EQ(events("Level_Failed_modeone_2"), 1);
  h->run(2.05);
  complete_level();
  EXPECT_EQ(pref(Keys::unlockLevel_mode(1)), 3);

  // Home from a level end: the menu is heard again and shows the new level open.
  ASSERT_TRUE(tap(complete_panel + "/HomeButton"));
  ASSERT_EQ(h->world().active_scene(), scenes::menu);
  EXPECT_TRUE(heard());
  EXPECT_TRUE(music().is_playing());
  EXPECT_EQ(music().clip(), SoundManager_Script::_instance->mmSound);
  h->run(4.05);
  ASSERT_NO_FATAL_FAILURE(go_to_mode(1));
  EXPECT_EQ(open_levels(1, 10), 3);
  ASSERT_TRUE(tap("/Canvas/LevelSelection1/Back"));

  // The third mode, then straight on to the second from its level-complete panel.
  ASSERT_NO_FATAL_FAILURE(go_to_mode(3));
  ASSERT_NO_FATAL_FAILURE(start_level(3, 1));
  h->run(2.05);
  complete_level();
  EXPECT_EQ(pref(Keys::unlockLevel_mode(3)), 2);
  ASSERT_TRUE(tap(complete_panel + "/Mode2Button"));
  ASSERT_EQ(h->world().active_scene(), scenes::menu);
  EXPECT_TRUE(h->active("/Canvas/LevelSelection2"));
  EXPECT_FALSE(h->active("/Canvas/LevelSelection3"));
  EXPECT_FALSE(h->active("/Canvas/MainMenu"));
  EXPECT_EQ(flags(), 2);
  EXPECT_EQ(open_levels(2, 10), 1);
  EXPECT_TRUE(heard());

  // A new run of the program on the same player folder.
  h.reset();
  reset_process_state();
  open_menu({}, options);
  EXPECT_FALSE(h->active("/Consent/Dialog"));
  EXPECT_EQ(h->ads().mediation_consent(), false) << "the No is kept";
  EXPECT_EQ(flags(), 0) << "mode flags are not saved";
  EXPECT_EQ(pref(Keys::unlockLevel_mode(1)), 3);
  EXPECT_EQ(pref(Keys::unlockLevel_mode(2)), -1);
  EXPECT_EQ(pref(Keys::unlockLevel_mode(3)), 2);
  EXPECT_EQ(pref(Keys::Selected_level_mode(1)), 2);
  EXPECT_EQ(pref(Keys::Selected_level_mode(3)), 1);
  EXPECT_FALSE(h->prefs().has(Keys::Direct_mode2));
  EXPECT_FALSE(h->prefs().has(Keys::Coming_GP));
  EXPECT_FLOAT_EQ(h->find("/Canvas/SettingsDialog/Panel/VolumeSlider")->get<bw::Slider>()->value(), volume);
  EXPECT_FLOAT_EQ(h->find("/Canvas/SettingsDialog/Panel/MusicSlider")->get<bw::Slider>()->value(), music_volume);
  EXPECT_FLOAT_EQ(h->world().facility<bw::AudioMixer>()->global_volume(), volume);
  EXPECT_FLOAT_EQ(h->world().facility<bw::AudioMixer>()->group_volume(bw::AudioGroup::music), music_volume);
  h->run(4.05);
  ASSERT_NO_FATAL_FAILURE(go_to_mode(3));
  EXPECT_EQ(open_levels(3, 5), 2);
  ASSERT_TRUE(tap("/Canvas/LevelSelection3/Back"));
  ASSERT_NO_FATAL_FAILURE(go_to_mode(1));
  EXPECT_EQ(open_levels(1, 10), 3);
  ASSERT_NO_FATAL_FAILURE(start_level(1, 3));
  h->run(2.0);
  ASSERT_FALSE(h->ads().requests().empty());
  for (const auto& r : h->ads().requests()) EXPECT_EQ(r.request.extras.count("npa"), 1u);
}

TEST_F(PlayerRoad, NextWalksTheThirdModeToItsEndAndBackToItsLevelSelection) {
  open_menu([](bw::Preferences& p) {
    p.set_int(Keys::ConsentAccepted, 1);
    p.set_int(Keys::ConsentAnswer, 1);
  });
  h->run(4.05);
  ASSERT_NO_FATAL_FAILURE(go_to_mode(3));
  ASSERT_NO_FATAL_FAILURE(start_level(3, 1));
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_EQ(h->world().active_scene(), scenes::gameplay);
    EXPECT_TRUE(h->active(level_object(3, n)));
    EXPECT_EQ(events("Level_Started_modethree_" + std::to_string(n)), 1);
    h->run(2.05);
    EXPECT_TRUE(h->active(objective));
    complete_level();
    EXPECT_EQ(pref(Keys::unlockLevel_mode(3)), n + 1);
    ASSERT_TRUE(tap(complete_panel + "/NextButton"));
  }
  // After the last level the menu opens on the third mode's level selection, everything open.
  ASSERT_EQ(h->world().active_scene(), scenes::menu);
  EXPECT_TRUE(h->active("/Canvas/LevelSelection3"));
  EXPECT_FALSE(h->active("/Canvas/MainMenu"));
  EXPECT_FALSE(h->prefs().has(Keys::Coming_GP));
  EXPECT_EQ(pref(Keys::Selected_level_mode(3)), 5);
  EXPECT_EQ(open_levels(3, 5), 5);
  EXPECT_EQ(flags(), 4);
  EXPECT_TRUE(heard());
  h->run(4.05);
  // A replay of an older level opens nothing more.
  ASSERT_NO_FATAL_FAILURE(start_level(3, 2));
  h->run(2.05);
  complete_level();
  EXPECT_EQ(pref(Keys::unlockLevel_mode(3)), 6);
}

}  // namespace
}  // namespace brightwood
