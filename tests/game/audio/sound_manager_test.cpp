/*
 * Opens the real menu and checks that the sound manager's channels, the mixer's volumes and the
 * stored preferences agree after each change. Input comes through sliders, key presses or the
 * manager's own handlers, and the result is read back from the mixer or from the saved keys. The
 * manager is reached through its static instance, so a menu must be running before a test touches
 * it. Restoring is tested in two ways: by loading the menu scene again within one run, and by
 * opening a new menu on seeded or kept preferences.
 */
#include <map>
#include <vector>

#include "game/audio/SoundManager_Script.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

using testing::FrontendFixture;

// The helpers dereference what they look up without a check, so they can be called only once a
// menu holding the manager and its settings sliders is up.
class SoundManagerTest : public FrontendFixture {
 protected:
  static SoundManager_Script& sound() { return *SoundManager_Script::_instance.get(); }
  static bw::AudioSource& channel(int i) { return *sound().channel(i); }
  bw::Slider& slider(const char* name) {
    return *h->find(std::string("/Canvas/SettingsDialog/Panel/") + name)->get<bw::Slider>();
  }
  // Looked up on every call instead of being kept, so it still fits after a test puts another
  // harness in h.
  bw::AudioMixer& mixer() { return *h->world().facility<bw::AudioMixer>(); }
  // What the output plays for `source` now, at its final volume.
  const bw::PlayingSound* heard(const bw::AudioSource& source) {
    for (const auto& p : mixer().collect())
      if (p.source.get() == &source && !p.one_shot) {
        // The copy keeps the returned pointer good after the loop, but the next successful call
        // overwrites it. Read one result before asking for another.
        last_ = p;
        return &last_;
      }
    // Null means the source is not among the collected sounds. A sound that is merely silent is
    // still found, with volume 0.
    return nullptr;
  }

 private:
  bw::PlayingSound last_;
};

TEST_F(SoundManagerTest, TheSplashOneServesTheWholeRunAndCopiesRemoveThemselves) {
  open_menu();
  SoundManager_Script* first = SoundManager_Script::_instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(h->world().find_behaviours<SoundManager_Script>(true).size(), 1u) << "the menu's copy is gone";
  EXPECT_EQ(channel(SoundManager_Script::music_channel).clip(), "menu_music");
  EXPECT_TRUE(channel(SoundManager_Script::music_channel).is_playing());

  // Loading twice shows that a copy gives way every time, not just at the first return to the
  // menu.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(h->load_scene(scenes::menu));
    h->step(2);
    EXPECT_EQ(SoundManager_Script::_instance.get(), first);
    EXPECT_EQ(h->world().find_behaviours<SoundManager_Script>(true).size(), 1u);
    // The new menu's sliders are handed to the one in charge.
    EXPECT_EQ(sound().volumeSilder.get(), &slider("VolumeSlider"));
    EXPECT_EQ(sound().musicSilder.get(), &slider("MusicSlider"));
  }
}

TEST_F(SoundManagerTest, FirstRunVolumesAreFullAndFourTenths) {
  open_menu();
  EXPECT_FLOAT_EQ(mixer().global_volume(), 1.0f);
  EXPECT_FLOAT_EQ(mixer().group_volume(bw::AudioGroup::music), 0.4f);
  EXPECT_FLOAT_EQ(slider("VolumeSlider").value(), 1.0f);
  EXPECT_FLOAT_EQ(slider("MusicSlider").value(), 0.4f);
  // Moving a slider saves its volume, so a key found here would mean that restoring had gone
  // through the saving path.
  EXPECT_FALSE(h->prefs().has(Keys::savedVolume)) << "restoring the sliders saves nothing";
}

TEST_F(SoundManagerTest, SlidersApplyAndSaveBothVolumesAndTheNextMenuRestoresThem) {
  open_menu();
  slider("VolumeSlider").set_value(0.5f);
  slider("MusicSlider").set_value(0.0f);
  // The fallback of -1 is outside the volume range, so a missing key cannot pass for a stored
  // value, not even for the music's 0.
  EXPECT_FLOAT_EQ(h->prefs().get_float(Keys::savedVolume, -1), 0.5f);
  EXPECT_FLOAT_EQ(h->prefs().get_float(Keys::savedMusicVolume, -1), 0.0f);
  EXPECT_FLOAT_EQ(mixer().global_volume(), 0.5f);

  // Music at 0 mutes only the music: the click still sounds at master volume.
  sound().buttonClickSound();
  const auto* click = heard(channel(SoundManager_Script::effects_channel));
  ASSERT_NE(click, nullptr);
  // The master's 0.5 times the effects group's untouched 1.0 gives 0.5.
  EXPECT_FLOAT_EQ(click->volume, 0.5f);
  const auto* music = heard(channel(SoundManager_Script::music_channel));
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->volume, 0.0f);

  ASSERT_TRUE(h->load_scene(scenes::menu));
  h->step(2);
  EXPECT_FLOAT_EQ(slider("VolumeSlider").value(), 0.5f);
  EXPECT_FLOAT_EQ(slider("MusicSlider").value(), 0.0f);
  // Showing the restored value is not enough: the new menu's slider must also drive the manager
  // that outlived the old menu.
  slider("MusicSlider").set_value(0.8f);
  EXPECT_FLOAT_EQ(mixer().group_volume(bw::AudioGroup::music), 0.8f);
  EXPECT_FLOAT_EQ(h->prefs().get_float(Keys::savedMusicVolume, -1), 0.8f);
}

// Each group's volume is set and saved by its handler and is back at the next start.
TEST_F(SoundManagerTest, GroupVolumesAreSavedAndRestoredAtTheNextStart) {
  struct Case {
    void (SoundManager_Script::*change)(float);
    bw::AudioGroup group;
    std::string_view key;
  };
  const Case cases[] = {{&SoundManager_Script::changeEffectsVolume, bw::AudioGroup::effects, Keys::savedEffectsVolume},
                        {&SoundManager_Script::changeVoicesVolume, bw::AudioGroup::voices, Keys::savedVoicesVolume},
                        {&SoundManager_Script::changeAmbienceVolume, bw::AudioGroup::ambience, Keys::savedAmbienceVolume}};
  open_menu();
  for (const Case& c : cases) {
    // Full volume here also shows that the cases before this one left this group alone.
    EXPECT_FLOAT_EQ(mixer().group_volume(c.group), 1.0f) << c.key;
    (sound().*c.change)(0.3f);
    EXPECT_FLOAT_EQ(mixer().group_volume(c.group), 0.3f) << c.key;
    EXPECT_FLOAT_EQ(h->prefs().get_float(c.key, -1), 0.3f) << c.key;
  }
  (sound().*cases[0].change)(7.0f);  // stored as applied
  // 7.0 is past full volume, so what is saved is the limited 1.0 and not the number passed in.
  EXPECT_FLOAT_EQ(h->prefs().get_float(Keys::savedEffectsVolume, -1), 1.0f);
  // A button click is an effect: it follows the effects volume.
  sound().changeEffectsVolume(0.25f);
  sound().buttonClickSound();
  EXPECT_FLOAT_EQ(heard(channel(SoundManager_Script::effects_channel))->volume, 0.25f);

  // Only two keys are seeded. Effects has none, so it must come back at 1.0, not at the 0.25 set
  // above.
  open_menu([](bw::Preferences& p) {
    p.set_float(Keys::savedVoicesVolume, 0.6f);
    p.set_float(Keys::savedAmbienceVolume, 0.0f);
  });
  EXPECT_FLOAT_EQ(mixer().group_volume(bw::AudioGroup::voices), 0.6f);
  EXPECT_FLOAT_EQ(mixer().group_volume(bw::AudioGroup::ambience), 0.0f);
  EXPECT_FLOAT_EQ(mixer().group_volume(bw::AudioGroup::effects), 1.0f);
}

// The settings' effects, voices and ambience sliders: reached and moved with keys alone (Tab on a
// keyboard, the D-pad on a controller), each change heard at once and stored, and shown again
// at the next start.
TEST_F(SoundManagerTest, GroupSlidersMoveByKeysApplyAtOnceAndComeBackNextStart) {
  struct Case {
    const char* slider;
    bw::AudioGroup group;
    std::string_view key;
    bw::Key device;  // how the ring is moved to it
  };
  const Case cases[] = {{"EffectsSlider", bw::AudioGroup::effects, Keys::savedEffectsVolume, bw::Key::tab},
                        {"VoicesSlider", bw::AudioGroup::voices, Keys::savedVoicesVolume, bw::Key::down},
                        {"AmbienceSlider", bw::AudioGroup::ambience, Keys::savedAmbienceVolume, bw::Key::tab}};
  // Both openings in this test use the persistent store, which lets the second menu read what the
  // first one saved.
  open_usable_menu({}, persistent());
  auto& ui = *h->world().facility<bw::UiSystem>();
  auto tap = [&](bw::Key k) {
    h->key(k);
    h->step();
  };
  auto focused = [&] { return ui.focus_target() != nullptr ? ui.focus_target()->object()->name() : std::string(); };
  wait_until_pressable("/Canvas/MainMenu/Settings");
  press("/Canvas/MainMenu/Settings");
  float expected = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    if (!ui.focus_ring_shown()) tap(bw::Key::tab);
    if (c.device == bw::Key::tab) {
      // The limit ends the loop when Tab never reaches the slider; the assertion on the focused
      // name then reports it.
      for (int i = 0; i < 40 && focused() != c.slider; ++i) tap(bw::Key::tab);
    } else {
      // The D-pad's shortest road there (left and right on a slider move its value, not the ring).
      using Move = bw::UiSystem::Move;
      const std::pair<Move, bw::Key> pad[] = {
          {Move::up, bw::Key::up}, {Move::down, bw::Key::down}, {Move::left, bw::Key::left}, {Move::right, bw::Key::right}};
      bw::Selectable* start = ui.focus_target();
      // A breadth-first search: roads maps each control reached to the keys that lead there and
      // also marks it as visited. Controls are taken in order of distance, so the first road found
      // is a shortest one.
      std::map<bw::Selectable*, std::vector<bw::Key>> roads{{start, {}}};
      std::vector<bw::Selectable*> queue{start};
      for (std::size_t i = 0; i < queue.size(); ++i)
        for (const auto& [move, key] : pad) {
          if (queue[i]->object()->get<bw::Slider>() != nullptr && (move == Move::left || move == Move::right)) continue;
          // Each try moves the focus, so it is put back on the control being explored before the
          // next direction.
          ui.set_focus_target(queue[i]);
          ui.move_focus(move);
          // A move that leads nowhere new finds its control already in the map, and nothing is
          // added.
          if (roads.emplace(ui.focus_target(), roads[queue[i]]).second) {
            roads[ui.focus_target()].push_back(key);
            queue.push_back(ui.focus_target());
          }
        }
      // The search moved the focus directly, without keys. The real presses must begin where the
      // road begins.
      ui.set_focus_target(start);
      for (const auto& [to, road] : roads)
        if (to->object()->name() == c.slider)
          for (bw::Key k : road) tap(k);
    }
    ASSERT_EQ(focused(), c.slider);
    EXPECT_FLOAT_EQ(slider(c.slider).value(), 1.0f) << "a first run shows full volume";
    tap(bw::Key::left);
    tap(bw::Key::left);
    tap(bw::Key::left);
    // Three presses of 0.1 each take 1.0 down to 0.7. The comparisons allow for rounding in the
    // repeated steps.
    expected = 0.7f;
    EXPECT_NEAR(slider(c.slider).value(), expected, 1e-5);
    EXPECT_NEAR(mixer().group_volume(c.group), expected, 1e-5) << "heard at once";
    EXPECT_NEAR(h->prefs().get_float(c.key, -1), expected, 1e-5) << "stored";
  }
  EXPECT_FLOAT_EQ(mixer().group_volume(bw::AudioGroup::music), 0.4f) << "the others' keys moved no other volume";
  // Commits the volumes before the menu is opened again, since that opening has to find them in
  // the store.
  h->prefs().commit();
  open_menu({}, persistent());
  menu_ready();
  press("/Canvas/MainMenu/Settings");
  for (const Case& c : cases) {
    EXPECT_NEAR(slider(c.slider).value(), expected, 1e-5) << c.slider;
    EXPECT_NEAR(mixer().group_volume(c.group), expected, 1e-5) << c.slider;
  }
}

// Starting an effect replaces the clip on the shared channel, while the level's end clip must play
// with the music channel stopped.
TEST_F(SoundManagerTest, EffectsShareOneChannelAndTheLevelEndClipHasItsOwn) {
  open_menu();
  bw::AudioSource& effects = channel(SoundManager_Script::effects_channel);
  sound().jump_sound();
  EXPECT_EQ(effects.clip(), "jump");
  EXPECT_TRUE(effects.is_playing());
  sound().buttonClickSound();
  EXPECT_EQ(effects.clip(), "button_click") << "a click cuts the jump off";
  sound().kick_sound();
  EXPECT_EQ(effects.clip(), "kick");

  bw::AudioSource& music = channel(SoundManager_Script::music_channel);
  bw::AudioSource& end = channel(SoundManager_Script::level_end_channel);
  sound().playMusic_Sound(sound().gpSound);
  EXPECT_EQ(music.clip(), "gameplay_music");
  sound().gp_Sound_Stop();
  sound().levelFail_Or_CompleteSound(sound().levelComplete);
  EXPECT_FALSE(music.is_playing());
  EXPECT_TRUE(end.is_playing());
  EXPECT_EQ(end.clip(), "level_complete");
  sound().Stop_levelFail_Or_CompleteSound();
  EXPECT_FALSE(end.is_playing());
  sound().gp_Sound_Resume();
  EXPECT_TRUE(music.is_playing());
  EXPECT_DOUBLE_EQ(music.time(), 0.0);
}

TEST_F(SoundManagerTest, AMenuStartedOnItsOwnHasItsCopyTakeCharge) {
  // Starting straight at the menu skips the splash scene, so the menu's own copy finds no manager
  // in charge and has to stay.
  h = std::make_unique<bw::Harness>(game_modules());
  ASSERT_TRUE(h->start(scenes::menu));
  h->step(2);
  ASSERT_TRUE(SoundManager_Script::_instance);
  EXPECT_EQ(sound().object()->path(), "/SoundManager");
  EXPECT_EQ(h->world().kept().size(), 3u) << "the sound manager, the advertising controller and the coin bank";
  menu_ready();
  press("/Canvas/MainMenu/Play");
  EXPECT_TRUE(h->active("/Canvas/LevelSelection3"));
}

}  // namespace
}  // namespace brightwood
