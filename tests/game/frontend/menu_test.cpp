/*
 * Plays the front-end menu through a test harness, mostly by pressing its buttons, and checks the
 * results: active screens, saved preferences, mode flags, logged events and the scene about to
 * load. Saved state is set up by a function that writes the preferences before the menu opens. The
 * mode flags are static and outlive a harness, so the loops that reopen the menu call
 * reset_process_state first. A reward needs a fixed order: consent answered, an advertisement
 * loaded, the offer pressed, the advertisement watched to its end, then one frame before the
 * unlock is read.
 */
#include <filesystem>

#include "game/audio/SoundManager_Script.hpp"
#include "game/frontend/Menus_Script_Handler.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

using testing::FrontendFixture;

// Adds direct access to the menu handler and the steps of a rewarded advertisement to the shared
// fixture.
class FrontendMenuTest : public FrontendFixture {
 protected:
  // The handler is reached through its static pointer and dereferenced unchecked, so the menu
  // scene has to be open first. It serves calls that no button makes, such as a level number
  // without a button.
  Menus_Script_Handler& menu() { return *Menus_Script_Handler::msh.get(); }

  // Plays a rewarded advertisement through the offer button of `mode` to its end.
  void watch_offer(int mode) {
    const std::string offer = "/Canvas/LevelSelection" + std::to_string(mode) + "/WatchToUnlock";
    // Waits for a loaded advertisement, because pressing the offer without one grants nothing.
    // Both pointers are tested on each try, as the wait may begin before they are set. Consent
    // must have been answered, or no load starts and the wait runs out after five seconds.
    ASSERT_TRUE(h->run_until(
        [] {
          auto* a = AdsController::AdUtility.get();
          return a && a->rewardBasedVideo && a->rewardBasedVideo->is_loaded();
        },
        5.0));
    press(offer);
    ASSERT_TRUE(h->ads().showing());
    h->ads().watch_to_end();
    // Gives the menu a frame after the end of the advertisement, before callers read the new
    // unlock value.
    h->step();
  }

  // The player has answered the consent question, so advertisements load from the start.
  static void answered(bw::Preferences& p) {
    // Both keys are needed: one says that the question was answered, the other holds the answer.
    // Here it is yes; the dialog's No button stores 0.
    p.set_int(Keys::ConsentAccepted, 1);
    p.set_int(Keys::ConsentAnswer, 1);
  }
};

// One row for each mode, so that a test can run the same steps over all three.
struct ModeCase {
  int mode;
  int buttons;
  // What flags() must return while this mode is chosen. 1, 2 and 4 are separate bits, so a second
  // flag left on would change the result.
  int flag;
  const char* clicked;  // the level-click event prefix
};
// The third mode has five level buttons where the others have ten.
const ModeCase mode_cases[] = {
    {1, 10, 1, "Level_Clicked_modeone_"},
    {2, 10, 2, "Level_Clicked_modetwo_"},
    {3, 5, 4, "Level_Clicked_modethree_"},
};

TEST_F(FrontendMenuTest, FirstRunOpensOnlyLevelOneAndALockedButtonIgnoresPresses) {
  for (const ModeCase& c : mode_cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    reset_process_state();
    open_usable_menu();
    EXPECT_TRUE(h->active("/Canvas/MainMenu"));
    open_mode(c.mode);
    EXPECT_TRUE(h->active("/Canvas/LevelSelection" + std::to_string(c.mode)));
    EXPECT_FALSE(h->active("/Canvas/MainMenu"));
    EXPECT_EQ(flags(), c.flag);
    EXPECT_FALSE(locked(c.mode, 1));
    // Nothing is saved yet, so the count comes from the default: level one alone.
    EXPECT_EQ(open_levels(c.mode, c.buttons), 1);

    EXPECT_FALSE(h->press(level_button(c.mode, 2)));
    // The handler's own lock test, should the button ever be pressable.
    if (c.mode == 1) menu().PlayLevel(2);
    if (c.mode == 2) menu().PlayLevel_Mode2(2);
    if (c.mode == 3) menu().PlayLevel_Mode3(2);
    h->step();
    // A start would leave three traces: a scene change, a stored level and a click event. All
    // three must be absent. The key is tested with has(), since reading it with a default would
    // hide a stored value equal to that default.
    EXPECT_EQ(h->world().active_scene(), scenes::menu);
    EXPECT_FALSE(h->prefs().has(Keys::Selected_level_mode(c.mode)));
    EXPECT_FALSE(has_event(std::string(c.clicked) + "2"));
  }
}

TEST_F(FrontendMenuTest, StartingALevelWritesTheSelectedLevelLogsTheClickAndLoadsGameplay) {
  for (const ModeCase& c : mode_cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    reset_process_state();
    // An unlock value of 3 means that levels 1 to 3 are open, so level 3 is the highest that can
    // be pressed.
    open_usable_menu([&](bw::Preferences& p) { p.set_int(Keys::unlockLevel_mode(c.mode), 3); });
    open_mode(c.mode);
    // Waited out first, so that the loading screen seen after the press can only come from the
    // level start.
    h->run(4.5);  // the start-up loading screen is gone
    ASSERT_FALSE(h->active("/Canvas/LoadingScreen"));
    EXPECT_EQ(open_levels(c.mode, c.buttons), 3);

    press(level_button(c.mode, 3));
    EXPECT_EQ(h->prefs().get_int(Keys::Selected_level_mode(c.mode), 0), 3);
    EXPECT_TRUE(has_event(std::string(c.clicked) + "3"));
    EXPECT_TRUE(h->active("/Canvas/LoadingScreen"));
    // Right after the press gameplay is only the pending scene; the load itself has not finished.
    EXPECT_EQ(h->world().pending_scene(), scenes::gameplay);
    EXPECT_EQ(flags(), c.flag) << "a level start leaves the mode flags alone";
  }
}

TEST_F(FrontendMenuTest, LevelsFromTenOnStartWhateverTheirLockShows) {
  open_usable_menu();
  open_mode(1);
  // Called directly, because the first mode has ten buttons and none for level 12. No unlock value
  // is stored, and in that same state level 2 is refused.
  menu().PlayLevel(12);
  EXPECT_EQ(h->prefs().get_int(Keys::Selected_level_mode1, 0), 12);
  EXPECT_TRUE(has_event("Level_Clicked_modeone_12"));
  EXPECT_EQ(h->world().pending_scene(), scenes::gameplay);
}

TEST_F(FrontendMenuTest, TheRoadToAModeSetsExactlyOneFlagAndLogsTheChoice) {
  struct Case {
    int mode;
    int flag;
    const char* event;
  };
  for (const Case& c : {Case{1, 1, "modeone_clicked"}, Case{2, 2, "modetwo_clicked"}, Case{3, 4, "modethree_clicked"}}) {
    SCOPED_TRACE(c.event);
    reset_process_state();
    // Set after the reset so that the reset does not clear it. The first two cases then expect 1
    // and 2 alone, which holds only if the menu clears the old flag on the way to the new mode.
    GameConstants::Mode3 = true;  // left over from an earlier choice
    open_usable_menu();
    // The road is pressed step by step instead of with open_mode, so that each screen in between
    // can be checked. The dog stage is an object outside the canvas and has to come and go with
    // the dog selection.
    press("/Canvas/MainMenu/Modes");
    EXPECT_TRUE(h->active("/Canvas/DogSelection"));
    EXPECT_TRUE(h->active("/DogStage"));
    EXPECT_FALSE(h->active("/Canvas/MainMenu"));
    press("/Canvas/DogSelection/Select");
    EXPECT_FALSE(h->active("/Canvas/DogSelection"));
    EXPECT_FALSE(h->active("/DogStage"));
    EXPECT_TRUE(h->active("/Canvas/ModeSelection"));
    press("/Canvas/ModeSelection/Mode" + std::to_string(c.mode));
    EXPECT_FALSE(h->active("/Canvas/ModeSelection"));
    EXPECT_TRUE(h->active("/Canvas/LevelSelection" + std::to_string(c.mode)));
    EXPECT_EQ(flags(), c.flag);
    EXPECT_TRUE(has_event(c.event));
  }
}

TEST_F(FrontendMenuTest, AnOfferWithNothingLoadedGrantsNothingAndTheNextPressAfterALoadUnlocks) {
  // With the consent question unanswered no load has started: a path only a control under the
  // consent dialog reaches, so this test force-presses the controls.
  open_menu([](bw::Preferences& p) { p.set_int(Keys::unlockLevel_mode1, 3); });
  // Force-pressing gets past the dialog that covers these buttons; an ordinary press would be
  // stopped by it.
  for (const char* path : {"/Canvas/MainMenu/Modes", "/Canvas/DogSelection/Select", "/Canvas/ModeSelection/Mode1"})
    ASSERT_TRUE(h->force_press(path)) << path;
  EXPECT_EQ(open_levels(1, 10), 3);
  EXPECT_TRUE(h->active("/Canvas/LevelSelection1/WatchToUnlock"));

  ASSERT_TRUE(h->force_press("/Canvas/LevelSelection1/WatchToUnlock"));
  EXPECT_FALSE(h->ads().showing());
  // Ends an advertisement that never began. The stored value must stay 3, so a reward cannot come
  // from the press alone.
  h->ads().watch_to_end();
  h->step();
  EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode1, 0), 3);
  // Exactly one request also shows that nothing was asked for before this press.
  EXPECT_EQ(h->ads().requests().size(), 1u) << "the failed show starts a load";

  ASSERT_TRUE(h->run_until([] { return AdsController::AdUtility->rewardBasedVideo->is_loaded(); }, 5.0));
  ASSERT_TRUE(h->force_press("/Canvas/LevelSelection1/WatchToUnlock"));
  ASSERT_TRUE(h->ads().showing());
  h->ads().watch_to_end();
  h->step();
  // One reward opens one level: 3 becomes 4, and the buttons on screen follow without the menu
  // being opened again.
  EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode1, 0), 4);
  EXPECT_EQ(open_levels(1, 10), 4);
  EXPECT_TRUE(h->active("/Canvas/LevelSelection1/WatchToUnlock")) << "more levels are still locked";
}

TEST_F(FrontendMenuTest, ARewardUnlocksOnlyTheModeWhoseOfferWasPressed) {
  open_usable_menu(answered);
  open_mode(2);
  watch_offer(2);
  // With no stored value level one counts as open, so the first reward writes 2.
  EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode2, 0), 2);
  // The other modes must not even have a key. A reward booked to the wrong mode would create one.
  EXPECT_FALSE(h->prefs().has(Keys::unlockLevel_mode1));
  EXPECT_FALSE(h->prefs().has(Keys::unlockLevel_mode3));
  EXPECT_EQ(open_levels(2, 10), 2);
}

TEST_F(FrontendMenuTest, TheOfferHidesItselfOnceEveryLevelIsOpen) {
  struct Case {
    int mode;
    int stored;        // unlock value before opening
    bool shown_first;  // offer visible on opening
  };
  // 9 is one short of the ten buttons, so the offer is shown and a single reward completes the
  // mode. 10 and 11 cover a mode that is exactly complete and one stored past its last button;
  // both open ten levels and show no offer.
  for (const Case& c : {Case{1, 9, true}, Case{2, 9, true}, Case{1, 10, false}, Case{2, 11, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " unlock " + std::to_string(c.stored));
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) {
      // The round that shows the offer watches an advertisement, which loads only after the
      // consent answer.
      answered(p);
      p.set_int(Keys::unlockLevel_mode(c.mode), c.stored);
    });
    const std::string offer = "/Canvas/LevelSelection" + std::to_string(c.mode) + "/WatchToUnlock";
    open_mode(c.mode);
    EXPECT_EQ(h->active(offer), c.shown_first);
    if (c.shown_first) {
      EXPECT_EQ(open_levels(c.mode, 10), 9);
      watch_offer(c.mode);
      EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode(c.mode), 0), 10);
      // The offer has to go as soon as the reward arrives, while its screen is still open.
      EXPECT_FALSE(h->active(offer));
    }
    EXPECT_EQ(open_levels(c.mode, 10), 10);
  }
}

TEST_F(FrontendMenuTest, TheLoadingScreenCoversTheMenuFromItsFirstFrame) {
  // The harness is built by hand here, since the fixture's helper returns only when the menu is
  // usable and would skip the frame this test looks at.
  h = std::make_unique<bw::Harness>(bw::Harness::Options{}, game_modules());
  answered(h->prefs());
  ASSERT_TRUE(h->start(0));
  ASSERT_TRUE(h->run_until([&] { return h->world().active_scene() == scenes::menu; }, 2));
  // The menu has loaded at the end of this frame; a press now would land in the next one.
  const bw::PressResult early = h->can_press("/Canvas/MainMenu/Play");
  EXPECT_FALSE(early);
  // The refusal must name the loading screen as the thing in the way. A press refused for another
  // reason, such as a missing button, would not prove that the menu is covered.
  EXPECT_NE(early.message.find("/Canvas/LoadingScreen"), std::string::npos) << early.message;
  menu_ready();
  EXPECT_TRUE(h->can_press("/Canvas/MainMenu/Play"));
}

TEST_F(FrontendMenuTest, AnUnlockValueOfZeroStillOpensTheFirstLevel) {
  // A stored 0 is not the same as a missing key: the default does not apply, so the menu itself
  // has to treat 0 as one open level.
  open_usable_menu([](bw::Preferences& p) { p.set_int(Keys::unlockLevel_mode3, 0); });
  open_mode(3);
  EXPECT_EQ(open_levels(3, 5), 1);
}

TEST_F(FrontendMenuTest, ComingBackAfterTheLastThirdModeLevelOpensItsLevelSelection) {
  open_usable_menu([](bw::Preferences& p) { p.set_string(Keys::Coming_GP, "Yes"); });
  EXPECT_TRUE(h->active("/Canvas/LevelSelection3"));
  EXPECT_FALSE(h->active("/Canvas/MainMenu"));
  EXPECT_EQ(flags(), 4);
  // The key is used up on opening, so the next visit to the menu starts on the main screen again.
  EXPECT_FALSE(h->prefs().has(Keys::Coming_GP));
}

TEST_F(FrontendMenuTest, TheDirectPathEndsOnTheSecondModeOnly) {
  struct Case {
    const char* name;
    bool coming_gp;
  };
  // Either key would open a level selection by itself. With both set the second mode wins, and the
  // other key must be removed too, or it would take effect on a later visit.
  for (const Case& c : {Case{"direct only", false}, Case{"direct and coming back", true}}) {
    SCOPED_TRACE(c.name);
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) {
      p.set_int(Keys::Direct_mode2, 1);
      if (c.coming_gp) p.set_string(Keys::Coming_GP, "Yes");
    });
    EXPECT_TRUE(h->active("/Canvas/LevelSelection2"));
    EXPECT_FALSE(h->active("/Canvas/LevelSelection3"));
    EXPECT_FALSE(h->active("/Canvas/MainMenu"));
    EXPECT_FALSE(h->active("/Canvas/ModeSelection"));
    EXPECT_FALSE(h->active("/Canvas/DogSelection"));
    EXPECT_EQ(flags(), 2);
    EXPECT_TRUE(has_event("modetwo_clicked"));
    EXPECT_FALSE(h->prefs().has(Keys::Direct_mode2));
    EXPECT_FALSE(h->prefs().has(Keys::Coming_GP));

    // Starting a level shows that the second mode is really the chosen one: the number must land
    // under that mode's key and event.
    press(level_button(2, 1));
    EXPECT_EQ(h->prefs().get_int(Keys::Selected_level_mode2, 0), 1);
    EXPECT_TRUE(has_event("Level_Clicked_modetwo_1"));
  }
}

TEST_F(FrontendMenuTest, BackButtonsReturnToTheMainMenu) {
  struct Case {
    const char* name;
    int mode;          // level selection to open first; 0: the dog selection, -1: the mode selection
    const char* back;  // the back button pressed
    int flags_after;
  };
  const Case cases[] = {
      {"dog selection", 0, "/Canvas/DogSelection/Back", 0},
      {"mode selection keeps the third mode", -1, "/Canvas/ModeSelection/Back", 4},
      {"first mode", 1, "/Canvas/LevelSelection1/Back", 0},
      {"second mode", 2, "/Canvas/LevelSelection2/Back", 0},
      {"third mode", 3, "/Canvas/LevelSelection3/Back", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_process_state();
    open_usable_menu();
    // A positive mode opens its level selection. 0 stops at the dog selection, and -1 goes one
    // screen further to the mode selection.
    if (c.mode > 0) {
      open_mode(c.mode);
    } else {
      press("/Canvas/MainMenu/Modes");
      if (c.mode < 0) {
        // Two flags are on before the back step, 1 + 4 = 5, and 4 is expected afterwards. This
        // back button must clear the first mode and leave the third, while those of the level
        // selections leave no flag on.
        GameConstants::Mode3 = true;
        GameConstants::Mode1 = true;
        press("/Canvas/DogSelection/Select");
      }
    }
    press(c.back);
    EXPECT_TRUE(h->active("/Canvas/MainMenu"));
    // All the other screens are checked, not just the one left, so that two screens shown at once
    // would fail.
    for (const char* screen : {"/Canvas/DogSelection", "/DogStage", "/Canvas/ModeSelection", "/Canvas/LevelSelection1",
                               "/Canvas/LevelSelection2", "/Canvas/LevelSelection3"})
      EXPECT_FALSE(h->active(screen)) << screen;
    EXPECT_EQ(flags(), c.flags_after);
  }
}

TEST_F(FrontendMenuTest, TheBackKeyLeavesAScreenAndDoesNothingOnTheMainMenu) {
  open_usable_menu();
  // The first press comes on the main menu, where there is nothing to go back to. The second shows
  // that the key works after that.
  h->key_back();
  h->step();
  EXPECT_TRUE(h->active("/Canvas/MainMenu"));
  press("/Canvas/MainMenu/Modes");
  h->key_back();
  h->step();
  EXPECT_FALSE(h->active("/Canvas/DogSelection"));
  EXPECT_TRUE(h->active("/Canvas/MainMenu"));
}

TEST_F(FrontendMenuTest, TheBackKeyActsOnlyOnceAllThreeLevelSelectionsWereOpened) {
  open_usable_menu();
  // The level selections' back step forgets only the first mode's visit.
  for (int mode : {3, 2}) {
    open_mode(mode);
    press("/Canvas/LevelSelection" + std::to_string(mode) + "/Back");
  }
  open_mode(1);
  // Pressed on the first mode's level selection. The step must lead straight to the main menu, not
  // one screen back to the dog selection.
  h->key_back();
  h->step();
  EXPECT_TRUE(h->active("/Canvas/MainMenu"));
  EXPECT_FALSE(h->active("/Canvas/DogSelection"));
}

TEST_F(FrontendMenuTest, QualityButtonsSetTheRenderSettingsAndShowTheChoice) {
  struct Case {
    const char* button;
    int level;
    int anti_aliasing;
  };
  open_usable_menu();
  press("/Canvas/MainMenu/Settings");
  ASSERT_TRUE(h->active("/Canvas/SettingsDialog"));
  auto* rs = h->world().facility<bw::RenderSettings>();
  ASSERT_NE(rs, nullptr);
  const std::string panel = "/Canvas/SettingsDialog/Panel/";
  // The three choices are made in one open dialog, so each round also has to undo the one before.
  // Only High turns anti-aliasing on.
  for (const Case& c : {Case{"High", 5, 1}, Case{"Low", 1, 0}, Case{"Medium", 3, 0}}) {
    SCOPED_TRACE(c.button);
    press(panel + c.button);
    EXPECT_EQ(rs->quality_level(), c.level);
    EXPECT_EQ(rs->antialiasing(), c.anti_aliasing);
    EXPECT_EQ(rs->vsync_count(), 0);
    // The costly part of a quality change is left pending by the press rather than carried out at
    // once.
    EXPECT_TRUE(rs->expensive_changes_pending());
    // Exactly one mark is filled. After Low, for example, the High mark must be back to the ring.
    for (const char* b : {"Low", "Medium", "High"})
      EXPECT_EQ(h->find(panel + b + "/Mark")->get<bw::Image>()->sprite, std::string(b) == c.button ? "ui_circle" : "ui_ring")
          << b;
  }
  const int before = rs->quality_level();
  // 4 is none of the levels the buttons use (1, 3, 5), so it must be ignored and Medium's 3 stays.
  menu().changeQuality_Settings(4);
  EXPECT_EQ(rs->quality_level(), before);
  press(panel + "Close");
  EXPECT_FALSE(h->active("/Canvas/SettingsDialog"));
}

TEST_F(FrontendMenuTest, OutsideLinksOpenTheirPagesAndRateLogsItsEvent) {
  open_usable_menu();
  // A reference to the device's list of opened addresses. It grows by one with each link, so its
  // size tells whether a press opened something.
  auto& opened = h->engine().device().opened();
  press("/Canvas/MainMenu/Rate");
  EXPECT_TRUE(has_event("Rated_from_Main_Menu"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back(), "https://brightwood.example/store");

  press("/Canvas/MainMenu/Privacy");
  ASSERT_EQ(opened.size(), 2u);
  // The privacy page is a local file, not a web address. The path must be absolute, end in
  // docs/privacy.html and name a file that exists.
  const std::filesystem::path page(opened.back());
  EXPECT_TRUE(page.is_absolute());
  EXPECT_EQ(page.filename(), "privacy.html");
  EXPECT_EQ(page.parent_path().filename(), "docs");
  EXPECT_TRUE(std::filesystem::exists(page));

  press("/Canvas/MainMenu/Facebook");
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened.back(), "https://brightwood.example/social");

  press("/Canvas/MainMenu/MoreApps");
  // This button opens nothing, so the list keeps its three entries.
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(FrontendMenuTest, AddressesOutsideTheShippedPagesAreRefused) {
  open_usable_menu();
  auto& opened = h->engine().device().opened();
  // Four kinds of address: a path that climbs out of docs, two with a scheme of their own, and one
  // inside docs whose file does not exist.
  for (const char* address : {"docs/../../../../etc/passwd", "javascript:alert(1)", "file:///etc/passwd", "docs/missing.html"}) {
    menu().privacyPolicyLink = address;
    menu().privacyButton_Click();
    // The list is never emptied between rounds, so after the last one it shows that none of the
    // four was opened.
    EXPECT_TRUE(opened.empty()) << address;
  }
}

TEST_F(FrontendMenuTest, ProgressSettingsAndConsentSurviveARestart) {
  // The same options go to both harnesses, so the second one reads what the first one saved.
  const auto options = persistent();
  open_menu({}, options);
  press("/Consent/Dialog/Panel/No");
  menu_ready();
  press("/Canvas/MainMenu/Settings");
  // The two sliders get different values, so that settings swapped on saving or loading would be
  // noticed.
  h->find("/Canvas/SettingsDialog/Panel/VolumeSlider")->get<bw::Slider>()->set_value(0.3f);
  h->find("/Canvas/SettingsDialog/Panel/MusicSlider")->get<bw::Slider>()->set_value(0.7f);
  press("/Canvas/SettingsDialog/Panel/Close");
  open_mode(3);
  // Each reward raises its own mode from 1 to 2, and level 2 of the first mode is then started.
  // This gives the second run an unlock for two modes and a selected level to find.
  watch_offer(3);
  ASSERT_EQ(open_levels(3, 5), 2);
  press("/Canvas/LevelSelection3/Back");
  open_mode(1);
  watch_offer(1);
  press(level_button(1, 2));
  h->step(2);

  // The first run is ended completely and the static state cleared before the second begins. What
  // the second finds can then only come from storage.
  h.reset();
  reset_process_state();
  open_usable_menu({}, options);
  EXPECT_FALSE(h->active("/Consent/Dialog"));
  EXPECT_EQ(flags(), 0) << "mode flags are not saved";
  EXPECT_EQ(h->prefs().get_int(Keys::Selected_level_mode1, 0), 2);
  EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode1, 0), 2);
  EXPECT_EQ(h->prefs().get_int(Keys::unlockLevel_mode3, 0), 2);
  // The default is 1, so the expected 0 must be the saved No and not a missing key.
  EXPECT_EQ(h->prefs().get_int(Keys::ConsentAnswer, 1), 0);
  EXPECT_FLOAT_EQ(h->find("/Canvas/SettingsDialog/Panel/VolumeSlider")->get<bw::Slider>()->value(), 0.3f);
  EXPECT_FLOAT_EQ(h->find("/Canvas/SettingsDialog/Panel/MusicSlider")->get<bw::Slider>()->value(), 0.7f);
  // The sliders showing the old values is not enough; the mixer must have received them as well.
  EXPECT_FLOAT_EQ(h->world().facility<bw::AudioMixer>()->global_volume(), 0.3f);
  EXPECT_FLOAT_EQ(h->world().facility<bw::AudioMixer>()->group_volume(bw::AudioGroup::music), 0.7f);
  open_mode(3);
  EXPECT_EQ(open_levels(3, 5), 2);
  h->run(2.0);
  // Without this check the loop below would pass with no requests at all. Each request has to
  // carry the npa extra, because the No given in the first run still counts.
  ASSERT_FALSE(h->ads().requests().empty());
  for (const auto& r : h->ads().requests()) EXPECT_EQ(r.request.extras.count("npa"), 1u);
}

}  // namespace
}  // namespace brightwood
