/*
 * Plays clips of known length through audio sources under one listener and checks what the mixer
 * reports as sounding and how loud. Sources advance as the world is stepped, and the tests run a
 * frame before they read the mixer's list. That list holds a source's own clip and its one-shots
 * as separate entries, with the volume that results from source, one-shot, global volume, mute and
 * listener.
 */
#include "models_fixture.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"

namespace bw::test {
namespace {

struct AudioTest : ModelsTest {
  Object* manager = nullptr;
  AudioListener* listener = nullptr;
  AudioTest() {
    models.audio_clips.add("click", 0.25);
    models.audio_clips.add("music", 2.0);
    manager = world.create("sound");
    listener = manager->add<AudioListener>();
  }
  AudioSource* source(const std::string& name, const std::string& clip = {}) {
    auto* s = world.create(name, manager)->add<AudioSource>();
    // Turned off before a clip is set, so that a source stays silent until the test plays it.
    s->play_on_awake = false;
    s->set_clip(clip);
    return s;
  }
  // Renders an entry as clip, "once" for a one-shot, then the resulting volume, as in "click once
  // 0.25".
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (const auto& p : models.audio.playing()) out.push_back(p.clip + (p.one_shot ? " once" : "") + " " + concat(p.volume));
    return out;
  }
};

TEST_F(AudioTest, ClipStopsByItselfAfterItsLengthInRealTime) {
  auto* s = source("effects", "click");
  world.time().time_scale = 0.001;  // the game frozen at a level end: audio goes on
  s->play();
  frames(1, 0.1);
  EXPECT_TRUE(s->is_playing());
  EXPECT_NEAR(s->time(), 0.1, 1e-9);
  // Real time is now 0.3 s, past the click's 0.25 s, so the source has stopped and its position is
  // back at 0.
  frames(2, 0.1);
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->time(), 0.0);
  EXPECT_TRUE(heard().empty());
}

TEST_F(AudioTest, LoopingClipWrapsAndPausedClipWaits) {
  auto* s = source("music", "music");
  s->loop = true;
  s->play();
  frames(10, 0.25);
  EXPECT_TRUE(s->is_playing());
  // Ten frames of 0.25 s make 2.5 s, which wraps round the 2 s clip to 0.5.
  EXPECT_NEAR(s->time(), 0.5, 1e-9);
  s->pause();
  frames(3, 0.25);
  // A paused source counts as not playing and leaves the mixer's list, but unlike a stopped one it
  // keeps its position.
  EXPECT_FALSE(s->is_playing());
  EXPECT_NEAR(s->time(), 0.5, 1e-9);
  EXPECT_TRUE(heard().empty());
  s->unpause();
  EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioTest, MixerListsWhatPlaysAtSourceTimesGlobalVolume) {
  auto* music = source("music", "music");
  auto* fx = source("effects", "click");
  music->set_volume(0.4f);
  music->loop = true;
  music->play();
  fx->play_one_shot("click", 0.5f);
  models.audio.set_global_volume(0.5f);
  frames(1);
  // The music gives 0.4 x 0.5 = 0.2. The click gives its own scale of 0.5 times the global 0.5, as
  // its source is at full volume.
  EXPECT_EQ(heard(), (std::vector<std::string>{"music 0.2", "click once 0.25"}));

  // The music slider at 0 silences only the music; the click still sounds at master volume.
  music->set_volume(0);
  fx->play();
  frames(1);
  // The source now plays click as its own clip at 0.5 while the earlier one-shot is still running
  // at 0.25; neither replaces the other.
  EXPECT_EQ(heard(), (std::vector<std::string>{"music 0", "click 0.5", "click once 0.25"}));

  fx->mute = true;
  models.audio.set_global_volume(3.0f);  // clamped
  frames(1);
  EXPECT_EQ(models.audio.global_volume(), 1.0f);
  // Muted or zero-volume sounds stay in the list at volume 0, because they are still running.
  EXPECT_EQ(heard(), (std::vector<std::string>{"music 0", "click 0", "click once 0"}));
}

TEST_F(AudioTest, NoEnabledListenerMeansSilenceWithoutStoppingAnything) {
  auto* music = source("music", "music");
  music->loop = true;
  music->play();
  listener->set_enabled(false);
  frames(1);
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(heard(), std::vector<std::string>{"music 0"});
  listener->set_enabled(true);
  frames(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"music 1"});
}

TEST_F(AudioTest, ChangingTheClipCutsOffWhatPlays) {
  auto* fx = source("effects", "music");
  fx->play();
  const auto first = fx->play_id();
  fx->set_clip("click");
  EXPECT_FALSE(fx->is_playing());
  fx->play();
  // A new play gets a new id, and the mixer's entry carries the same one, so two plays of a source
  // can be told apart.
  EXPECT_NE(fx->play_id(), first);
  frames(1);
  ASSERT_EQ(models.audio.playing().size(), 1u);
  EXPECT_EQ(models.audio.playing()[0].clip, "click");
  EXPECT_EQ(models.audio.playing()[0].id, fx->play_id());
}

TEST_F(AudioTest, OneShotsEndAfterTheirOwnLengthAndStopEndsThemAll) {
  auto* fx = source("effects", "music");
  fx->play_one_shot("click");
  fx->play_one_shot("click");
  frames(1, 0.1);
  EXPECT_EQ(fx->one_shots().size(), 2u);
  // Both one-shots have now run 0.3 s, longer than the click's 0.25 s. They overlap on one source
  // and end by the length of click, not of the source's own 2 s clip.
  frames(2, 0.1);
  EXPECT_TRUE(fx->one_shots().empty());
  fx->play();
  fx->play_one_shot("music");
  fx->stop();
  EXPECT_FALSE(fx->is_playing());
  EXPECT_TRUE(fx->one_shots().empty());
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
  // Built by hand because source() turns play_on_awake off, and this test relies on its default.
  // The object is inactive while the clip is set, so activating it is what starts the sound.
  Object* bark = world.create("bark", manager);
  bark->set_active(false);
  auto* s = bark->add<AudioSource>();
  s->set_clip("click");
  EXPECT_FALSE(s->is_playing());
  bark->set_active(true);
  EXPECT_TRUE(s->is_playing());
  s->set_enabled(false);
  EXPECT_FALSE(s->is_playing());
  frames(1);
  EXPECT_TRUE(heard().empty());
}

TEST_F(AudioTest, UnknownClipPlaysUntilStopped) {
  auto* s = source("voice", "not generated");
  s->play();
  // Ten seconds pass without an end, since no length was registered for this clip.
  frames(100, 0.1);
  EXPECT_TRUE(s->is_playing());
  s->play_one_shot("also unknown");
  frames(1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"not generated 1", "also unknown once 1"}));
  // A one-shot of unknown length is listed for a single frame, whereas the source's own clip goes
  // on.
  frames(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"not generated 1"});
  s->set_clip("");
  s->play();
  EXPECT_FALSE(s->is_playing());
}

}  // namespace
}  // namespace bw::test
