#include <cmath>
#include <numbers>

#include "models_fixture.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera.hpp"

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

TEST_F(AudioTest, NoEnabledListenerSilencesTheWorldWithoutStoppingAnything) {
  auto* world_sound = world.create("engine")->add<AudioSource>();
  world_sound->play_on_awake = false;
  world_sound->set_clip("music");
  world_sound->set_volume(0.5f);
  world_sound->loop = true;
  world_sound->play();
  // The listener's own: a plain panel tune heard on, a positional one silenced with the world.
  auto* panel = source("panel", "music");
  panel->set_volume(0.25f);
  panel->play();
  auto* placed = source("placed", "click");
  placed->spatial_blend = 1;
  placed->set_volume(0.25f);
  placed->play();
  listener->set_enabled(false);
  frames(1);
  EXPECT_TRUE(world_sound->is_playing());
  EXPECT_EQ(heard(), (std::vector<std::string>{"music 0", "music 0.25", "click 0"}));
  listener->set_enabled(true);
  frames(1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"music 0.5", "music 0.25", "click 0.25"}));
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
  s->set_volume(0.5f);  // with its one-shot, within full scale
  s->play();
  frames(100, 0.1);
  EXPECT_TRUE(s->is_playing());
  s->play_one_shot("also unknown");
  frames(1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"not generated 0.5", "also unknown once 0.5"}));
  frames(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"not generated 0.5"});
  s->set_clip("");
  s->play();
  EXPECT_FALSE(s->is_playing());
}

// A positional source is quieter with distance (min_distance over distance, silent past
// max_distance) and panned to its side of the ears; spatial_blend mixes plain and positional.
TEST_F(AudioTest, PositionalSoundFallsWithDistanceAndPansByDirection) {
  struct Case {
    Vec3 at;
    float blend;
    float volume, pan;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, 1, 1, 0},             // inside min_distance (2), straight ahead
      {{8, 0, 0}, 1, 0.25f, 1},         // 2/8, all right
      {{-4, 0, 0}, 1, 0.5f, -1},        // 2/4, all left
      {{0, 0, -4}, 1, 0.5f, 0},         // behind: centred
      {{50, 0, 0}, 1, 0, 1},            // past max_distance (40)
      {{8, 0, 0}, 0.5f, 0.625f, 0.5f},  // half plain, half positional
      {{8, 0, 0}, 0, 1, 0},             // plain stereo ignores the place
  };
  for (const Case& c : cases) {
    auto* s = source("thing", "music");
    s->object()->set_position(c.at);
    s->spatial_blend = c.blend;
    s->loop = true;
    s->play();
    frames(1);
    ASSERT_EQ(models.audio.playing().size(), 1u);
    EXPECT_NEAR(models.audio.playing()[0].volume, c.volume, 1e-4) << c.at.x << "," << c.at.z << " blend " << c.blend;
    EXPECT_NEAR(models.audio.playing()[0].pan, c.pan, 1e-4) << c.at.x << "," << c.at.z << " blend " << c.blend;
    world.destroy(s->object());
    frames(1);
  }
  // The shown camera is where the sound is heard from, turned with it: a camera looking back
  // along -z has the source at +x on its left.
  auto* s = source("thing", "music");
  s->object()->set_position({8, 0, 0});
  s->spatial_blend = 1;
  s->play();
  Object* eye = world.create("eye");
  eye->add<Camera>();
  eye->set_position({6, 0, 0});
  eye->set_euler({0, 180, 0});
  frames(1);
  ASSERT_EQ(models.audio.playing().size(), 1u);
  EXPECT_NEAR(models.audio.playing()[0].volume, 1.0f, 1e-4);
  EXPECT_NEAR(models.audio.playing()[0].pan, -1.0f, 1e-4);
}

// Each group has its own volume on top of the source's and the global one.
TEST_F(AudioTest, GroupVolumesScaleOnlyTheirOwnSounds) {
  auto* music = source("music", "music");
  music->group = AudioGroup::music;
  auto* voice = source("voice", "click");
  voice->group = AudioGroup::voices;
  auto* fx = source("fx", "click");
  for (AudioSource* s : {music, voice, fx}) {
    s->set_volume(0.4f);  // together within full scale
    s->play();
  }
  models.audio.set_group_volume(AudioGroup::music, 0.5f);
  models.audio.set_group_volume(AudioGroup::voices, 0.0f);
  models.audio.set_group_volume(AudioGroup::ambience, 9.0f);  // clamped
  frames(1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"music 0.2", "click 0", "click 0.4"}));
  EXPECT_EQ(models.audio.group_volume(AudioGroup::ambience), 1.0f);
}

// More sounds than voices: the important ones stay, the quietest unimportant ones go.
TEST_F(AudioTest, VoiceLimitKeepsTheMostImportantSounds) {
  std::vector<AudioSource*> crowd;
  for (std::size_t i = 0; i < AudioMixer::max_voices + 6; ++i) {
    auto* s = source("crowd", "music");
    s->set_volume(0.01f + 0.001f * static_cast<float>(i));
    s->loop = true;
    s->play();
    crowd.push_back(s);
  }
  auto* sting = source("sting", "click");
  sting->priority = 0;
  sting->set_volume(0.001f);  // quiet, but it matters
  sting->play();
  frames(1);
  const auto& list = models.audio.playing();
  EXPECT_EQ(list.size(), AudioMixer::max_voices);
  auto listed = [&](const AudioSource* s) {
    return std::any_of(list.begin(), list.end(), [&](const PlayingSound& p) { return p.source.get() == s; });
  };
  EXPECT_TRUE(listed(sting));
  for (std::size_t i = 0; i < 7; ++i) EXPECT_FALSE(listed(crowd[i])) << "quiet crowd member " << i;
  EXPECT_TRUE(listed(crowd.back()));
  // A dropped sound goes on in time and is heard again when there is room.
  for (std::size_t i = 7; i < crowd.size(); ++i) crowd[i]->stop();
  frames(1);
  EXPECT_TRUE(listed(crowd[0]));
}

// Sounds whose peaks add up past full scale are turned down together at once, and come back
// gradually once the crowd thins out: the output never clips.
TEST_F(AudioTest, LimiterKeepsTheSumWithinFullScaleAndLetsGoSlowly) {
  models.audio_clips.add("loud", 2.0, 0.8f);
  auto peak_sum = [&] {
    float sum = 0;
    for (const auto& p : models.audio.playing()) sum += p.volume * models.audio_clips.peak(p.clip);
    return sum;
  };
  auto* a = source("a", "loud");
  auto* b = source("b", "loud");
  auto* c = source("c", "music");  // not measured: counted at full scale
  a->play();
  frames(1);
  EXPECT_EQ(models.audio.limiter_gain(), 1.0f);
  EXPECT_EQ(heard(), std::vector<std::string>{"loud 1"});
  b->play();
  c->set_volume(0.4f);
  c->play();
  frames(1);
  EXPECT_NEAR(peak_sum(), 1.0f, 1e-4);
  EXPECT_NEAR(models.audio.limiter_gain(), 1.0f / 2.0f, 1e-4);
  // What the output asks for mid-frame is held to the same gain.
  float collected = 0;
  for (const auto& p : models.audio.collect()) collected += p.volume * models.audio_clips.peak(p.clip);
  EXPECT_LE(collected, 1.0f + 1e-4);
  b->stop();
  c->stop();
  frames(1, 0.1);
  EXPECT_NEAR(models.audio.limiter_gain(), 0.5f + AudioMixer::limiter_release * 0.1f, 1e-4);
  frames(10, 0.1);
  EXPECT_EQ(models.audio.limiter_gain(), 1.0f);
}

// Music glides down under a voice and back up once the voice is over; effects stay as they are.
TEST_F(AudioTest, MusicDucksUnderVoicesAndComesBack) {
  auto* music = source("music", "music");
  music->group = AudioGroup::music;
  music->set_volume(0.5f);
  music->loop = true;
  music->play();
  auto* voice = source("voice", "click");
  voice->group = AudioGroup::voices;
  voice->set_volume(0.2f);
  frames(1, 0.1);
  EXPECT_EQ(heard(), std::vector<std::string>{"music 0.5"});
  voice->play();
  frames(1, 0.05);
  EXPECT_NEAR(models.audio.music_duck(), 1.0f - AudioMixer::duck_rate * 0.05f, 1e-4) << "no jump";
  frames(2, 0.05);
  EXPECT_FLOAT_EQ(models.audio.music_duck(), AudioMixer::duck_level);
  EXPECT_NEAR(models.audio.playing()[0].volume, 0.5f * AudioMixer::duck_level, 1e-4);
  frames(10, 0.05);  // the voice's clip is over
  EXPECT_FALSE(voice->is_playing());
  EXPECT_FLOAT_EQ(models.audio.music_duck(), 1.0f);
  EXPECT_EQ(heard(), std::vector<std::string>{"music 0.5"});
}

// A sting that asks for room (ducks_music) turns the music down like a voice; a plain effect and
// a muted sting do not.
TEST_F(AudioTest, MusicDucksUnderAStingThatAsksForItOnly) {
  auto* music = source("music", "music");
  music->group = AudioGroup::music;
  music->loop = true;
  music->play();
  auto* fx = source("fx", "click");
  fx->play_one_shot("click");
  frames(5, 0.05);
  EXPECT_FLOAT_EQ(models.audio.music_duck(), 1.0f) << "an ordinary effect";
  auto* sting = source("sting");
  sting->ducks_music = true;
  sting->mute = true;
  sting->play_one_shot("click");
  frames(2, 0.05);
  EXPECT_FLOAT_EQ(models.audio.music_duck(), 1.0f) << "a muted sting asks nothing";
  sting->mute = false;
  sting->play_one_shot("click");
  frames(4, 0.05);
  EXPECT_FLOAT_EQ(models.audio.music_duck(), AudioMixer::duck_level);
  frames(10, 0.05);
  EXPECT_TRUE(sting->one_shots().empty());
  EXPECT_FLOAT_EQ(models.audio.music_duck(), 1.0f);
}

// A cross-fade lists both pieces: the old one going on where it was (its own start id, so an
// output keeps its channel) at cos, the new one from its start at sin; the sum of their powers
// stays whole all the way, and the old one is gone at the end.
TEST_F(AudioTest, CrossFadeHandsOneLoopToAnotherAtEqualPower) {
  models.audio_clips.add("other", 3.0);
  auto* music = source("music", "music");
  music->group = AudioGroup::music;
  music->set_volume(0.5f);  // two at once stay under the limiter
  music->loop = true;
  music->play();
  frames(5, 0.1);
  const auto old_id = music->play_id();
  music->cross_fade_to("other", 1.0);
  EXPECT_EQ(music->clip(), "other") << "the new piece is the source's clip at once";
  EXPECT_DOUBLE_EQ(music->time(), 0.0);
  ASSERT_TRUE(music->fading_out());
  EXPECT_EQ(music->fading_out()->id, old_id);
  for (int i = 1; i <= 9; ++i) {
    frames(1, 0.1);
    const auto& p = models.audio.playing();
    ASSERT_EQ(p.size(), 2u) << "frame " << i;
    EXPECT_EQ(p[0].clip, "other");
    EXPECT_EQ(p[1].clip, "music");
    EXPECT_EQ(p[1].id, old_id);
    EXPECT_NEAR(p[1].time, std::fmod(0.5 + 0.1 * i, 2.0), 1e-6) << "the old piece goes on where it was";
    const float a = p[0].volume / 0.5f, b = p[1].volume / 0.5f;
    EXPECT_NEAR(a * a + b * b, 1.0f, 1e-3) << "frame " << i;
    EXPECT_NEAR(a, std::sin(0.1 * i * std::numbers::pi / 2), 1e-3);
  }
  frames(2, 0.1);
  EXPECT_FALSE(music->fading_out());
  EXPECT_EQ(heard(), std::vector<std::string>{"other 0.5"});
}

// The edges: the same piece goes on untouched, nothing playing starts at full volume, a stop
// ends both, and a fade begun mid-fade keeps the louder of the two going away, never jumping up.
TEST_F(AudioTest, CrossFadeEdges) {
  models.audio_clips.add("other", 3.0);
  models.audio_clips.add("third", 3.0);
  auto* music = source("music", "music");
  music->loop = true;
  music->cross_fade_to("music", 2.0);
  EXPECT_TRUE(music->is_playing());
  EXPECT_FALSE(music->fading_out()) << "nothing played: a plain start";
  EXPECT_FLOAT_EQ(music->fade_in_gain(), 1.0f);
  frames(3, 0.1);
  const auto id = music->play_id();
  music->cross_fade_to("music", 2.0);
  EXPECT_EQ(music->play_id(), id) << "the same piece goes on";
  EXPECT_NEAR(music->time(), 0.3, 1e-9);
  music->cross_fade_to("other", 1.0);
  frames(5, 0.1);
  const float heard_new = music->fade_in_gain();
  music->cross_fade_to("third", 1.0);
  ASSERT_TRUE(music->fading_out());
  EXPECT_EQ(music->fading_out()->clip, "other");
  EXPECT_FLOAT_EQ(music->fading_out()->gain, heard_new) << "no jump up for what fades out";
  frames(1, 0.1);
  EXPECT_LT(music->fading_out()->gain, heard_new);
  frames(1, 0.1);
  music->cross_fade_to("other", 1.0);
  ASSERT_TRUE(music->fading_out());
  EXPECT_EQ(music->fading_out()->clip, "other") << "a tenth into its fade, third is the quieter: other goes on fading";
  music->stop();
  EXPECT_FALSE(music->fading_out());
  frames(1, 0.1);
  EXPECT_TRUE(heard().empty());
  music->set_clip("music");
  music->play();
  music->cross_fade_to("other", 0.0);
  EXPECT_FALSE(music->fading_out()) << "no time: a cut";
  EXPECT_EQ(music->clip(), "other");
  // A quiet piece fading out stays quiet when the source's volume is raised for the new one.
  music->set_volume(0.3f);
  music->cross_fade_to("music", 1.0);
  music->set_volume(1.0f);
  frames(1, 0.1);
  ASSERT_EQ(models.audio.playing().size(), 2u);
  EXPECT_NEAR(models.audio.playing()[1].volume, 0.3f * std::cos(0.1 * std::numbers::pi / 2), 1e-3);
}

}  // namespace
}  // namespace bw::test
