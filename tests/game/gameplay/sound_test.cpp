// What the gameplay controller asks of the kept sound manager: gameplay music and the listener at
// start-up, silence on pause, the level-end clips, and the next button's stop.
#include "game/audio/SoundManager_Script.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

struct GameplaySound : GameplayFixture {
  // Through the splash, which creates the sound manager that every later scene uses.
  void play_with_sound(int mode, int level, int unlock) {
    h->prefs().set_int(Keys::ConsentAccepted, 1);
    h->prefs().set_int(Keys::ConsentAnswer, 1);
    h->prefs().set_int(Keys::firstscene, 1);
    ASSERT_TRUE(h->start(scenes::splash));
    h->step(2);
    ASSERT_TRUE(SoundManager_Script::_instance);
    play(mode, level, unlock);
  }
  SoundManager_Script& sound() { return *SoundManager_Script::_instance.get(); }
  bw::AudioSource& channel(int i) { return *sound().channel(i); }
};

TEST_F(GameplaySound, MusicAndListenerFollowTheLevel) {
  play_with_sound(3, 2, 2);
  bw::AudioSource& music = channel(SoundManager_Script::music_channel);
  EXPECT_EQ(music.clip(), sound().gameplay_music());
  EXPECT_TRUE(music.is_playing());
  ASSERT_NE(sound().listener(), nullptr);
  EXPECT_TRUE(sound().listener()->enabled());

  begin_play();
  ASSERT_TRUE(press("/GameplayCanvas/GP_1/PauseButton"));
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(channel(SoundManager_Script::effects_channel).clip(), sound().buttonClick);
  ASSERT_TRUE(press("/OverlayCanvas/PauseDialog/Box/ResumeButton"));
  EXPECT_TRUE(music.is_playing());

  gsh()->level_complete_dailoug(0);
  h->step();
  bw::AudioSource& level_end = channel(SoundManager_Script::level_end_channel);
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(level_end.clip(), sound().levelComplete);
  // The clip is heard to its end (in real time, while the game is frozen); then all goes quiet.
  EXPECT_TRUE(level_end.is_playing());
  EXPECT_TRUE(sound().listener()->enabled());
  for (int frame = 0; frame < 600 && level_end.is_playing(); ++frame) h->step();
  ASSERT_FALSE(level_end.is_playing()) << "the level-end clip has a length";
  h->step();
  EXPECT_FALSE(sound().listener()->enabled());
  // The world is silent; the panel's own quiet music is heard under it.
  EXPECT_EQ(music.clip(), sound().panelMusic);
  float panel = 0;
  for (const auto& p : h->world().facility<bw::AudioMixer>()->collect()) {
    if (p.source.get() == &music) panel = p.volume;
    if (p.source.get() != &music) {
      EXPECT_EQ(p.volume, 0.0f) << p.clip << " sounds over the silenced world";
    }
  }
  EXPECT_GT(panel, 0.0f);

  ASSERT_TRUE(press("/LevelEndCanvas/LevelComplete/NextButton"));
  EXPECT_FALSE(channel(SoundManager_Script::level_end_channel).is_playing());
  h->step();
  // The next level switches the listener on again.
  EXPECT_TRUE(h->active(level_path(3, 3)));
  EXPECT_TRUE(sound().listener()->enabled());
}

TEST_F(GameplaySound, FailurePlaysTheFailedClipAndNeverTheCompleteOne) {
  play_with_sound(2, 4, 4);
  gsh()->level_complete_dailoug(2);
  h->run(1);
  gsh()->level_fail_dailoug();
  EXPECT_EQ(channel(SoundManager_Script::level_end_channel).clip(), sound().levelFail);
  h->run(1.1);
  h->world().time().time_scale = 1;
  h->run(2);
  EXPECT_EQ(channel(SoundManager_Script::level_end_channel).clip(), sound().levelFail);
  EXPECT_FALSE(sound().listener()->enabled());
}

}  // namespace
}  // namespace brightwood::test
