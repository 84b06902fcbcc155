#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/generated_clips.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/models.hpp"
#include "platform/window/sound_output.hpp"

namespace bw {
namespace {

constexpr int rate = 22050;

TEST(GeneratedClips, EveryClipHasItsLengthAndIsAudibleAndInRange) {
  std::set<std::string> names;
  for (const auto& recipe : generated_clips()) {
    EXPECT_TRUE(names.insert(recipe.name).second) << "two clips named " << recipe.name;
    const auto s = synthesize_clip(recipe.name, rate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(recipe.seconds * rate))) << recipe.name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << recipe.name << " is silent";
    EXPECT_LE(peak, 1.0f) << recipe.name << " clips";
  }
  for (const char* needed : {"menu_music", "gameplay_music", "button_click", "jump", "kick", "bark", "level_complete",
                             "level_failed", "engine_rev", "piano_C4", "piano_C5", "voice_mid"})
    EXPECT_TRUE(find_generated_clip(needed)) << needed;
}

TEST(GeneratedClips, LoopsJoinWithoutAClick) {
  for (const auto& recipe : generated_clips()) {
    if (!recipe.loops) continue;
    const auto s = synthesize_clip(recipe.name, rate);
    // The jump from the last sample to the first is no bigger than ordinary steps inside.
    float biggest_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) biggest_step = std::max(biggest_step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggest_step) << recipe.name;
  }
}

// A note placed at a start between two samples once put some samples twice and others not at all:
// single-sample spikes, heard as a crackle (code_right had thousands). A clip of tones has little
// energy in its second difference; a spike on every tenth sample multiplies it fifty times.
TEST(GeneratedClips, TonesHaveNoSingleSampleSpikes) {
  // Made of noise on purpose.
  auto noisy = [](const std::string& name) {
    for (const char* n : {"button_click", "kick", "bark", "step_", "paw_", "engine_start", "smash", "door", "put_down", "shutter",
                          "splash", "thud_soft", "squash", "pop", "tyre_", "amb_"})
      if (name.rfind(n, 0) == 0) return true;
    return false;
  };
  for (int device_rate : {44100, 48000, 22050}) {
    for (const auto& recipe : generated_clips()) {
      if (noisy(recipe.name)) continue;
      const auto s = synthesize_clip(recipe.name, device_rate);
      double energy = 0, rough = 0;
      for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const double d2 = s[i] - 0.5 * (s[i - 1] + s[i + 1]);
        energy += s[i] * s[i];
        rough += d2 * d2;
      }
      // At 22050 a sample is twice as coarse, so every partial's second difference is 4x (16x energy).
      const double bound = device_rate < 40000 ? 0.08 : 0.01;
      EXPECT_LT(rough / energy, bound) << recipe.name << " at " << device_rate;
    }
  }
}

TEST(GeneratedClips, SameNameSameSamplesAndUnknownIsEmpty) {
  EXPECT_EQ(synthesize_clip("bark", rate), synthesize_clip("bark", rate));
  EXPECT_TRUE(synthesize_clip("no_such_clip", rate).empty());
}

// Up the keyboard means up in pitch: count upward zero crossings in the first 0.5 s.
TEST(GeneratedClips, PianoKeysRiseInPitch) {
  auto crossings = [](const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size() / 3; ++i) n += (s[i - 1] < 0 && s[i] >= 0);
    return n;
  };
  int last = 0;
  for (const char* key : {"piano_C4", "piano_D4", "piano_E4", "piano_G4", "piano_A4", "piano_C5"}) {
    const int n = crossings(synthesize_clip(key, rate));
    EXPECT_GT(n, last) << key;
    last = n;
  }
}

// A 16-bit mono WAV of a sine tone, as a sound editor would save one.
void write_wav(const std::filesystem::path& file, double seconds, int wav_rate) {
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * wav_rate));
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(wav_rate));
  u32(static_cast<std::uint32_t>(wav_rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.05))));
}

// Files in data/sounds take the place of generated clips, at their own length; a file that does
// not decode, or that no clip is called, is named in a warning and changes nothing.
TEST(ClipFiles, FilesReplaceClipsAndBrokenOrUnknownOnesAreNamedInAWarning) {
  // No sound card on a build machine: SDL's silent driver still decodes and converts.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("bw_clip_files_" + std::to_string(::getpid()));
  fs::create_directories(root / "sounds");
  struct Case {
    std::string file;
    double seconds;  // of the WAV written; < 0: the file is not a sound
    std::string clip;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"bark.wav", 0.5, "bark", true},  // mono at 22050 Hz: converted to the device's format
      {"jump.wav", -1, "jump", false},
      {"kick.ogg", -1, "kick", false},
      {"barking.wav", 0.3, "", false},  // a misspelt name
  };
  for (const Case& c : cases) {
    if (c.seconds >= 0)
      write_wav(root / "sounds" / c.file, c.seconds, 22050);
    else
      std::ofstream(root / "sounds" / c.file) << "this is not a sound";
  }
  std::vector<std::string> warnings;
  set_log_sink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::warning) warnings.emplace_back(text);
  });
  SoundOutput out(root);
  set_log_sink(nullptr);
  if (!out.open()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  AudioLibrary library;
  out.register_clips(library);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const bool warned = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find((root / "sounds" / c.file).string()) != std::string::npos;
    });
    EXPECT_EQ(warned, !c.replaced);
    if (c.clip.empty()) continue;
    EXPECT_EQ(out.from_file(c.clip), c.replaced);
    const double generated = find_generated_clip(c.clip)->seconds;
    ASSERT_NE(generated, c.seconds);
    EXPECT_NEAR(library.length(c.clip).value_or(-1), c.replaced ? c.seconds : generated, 1e-3);
  }
  EXPECT_FALSE(out.from_file("button_click"));
  EXPECT_DOUBLE_EQ(library.length("button_click").value_or(-1), find_generated_clip("button_click")->seconds);
  fs::remove_all(root);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Clips are made on a thread of their own: a sound asked for before its clip is there starts
// once it is, and the clip plays the generated samples (not silence) at the generated length.
TEST(ClipFiles, MusicAskedForBeforeItIsMadeStartsOnceMade) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  World world;
  Models models;
  models.install(world);
  SoundOutput out(std::filesystem::temp_directory_path() / "bw_no_sounds_here");
  if (!out.open() || out.silent()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  out.register_clips(models.audio_clips);
  auto* source = world.create("music")->add<AudioSource>();
  source->loop = true;
  source->set_clip("menu_music");
  source->play();
  world.frame(1.0 / 60);
  out.end_frame(world);
  out.wait_for_clips();
  out.end_frame(world);
  EXPECT_EQ(out.channels_in_use(), 1u);
  EXPECT_DOUBLE_EQ(models.audio_clips.length("menu_music").value_or(-1), find_generated_clip("menu_music")->seconds);
  models.uninstall(world);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// The game's own rendered pieces: each file is as long as its clip's recipe says (headless runs
// and the sound check count with the recipe), and a long piece is decoded only once it is asked
// for; past a few, the least recently heard that nothing plays is let go again.
TEST(ClipFiles, RenderedPiecesMatchTheirRecipesAndDecodeWhenAskedFor) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  World world;
  Models models;
  models.install(world);
  SoundOutput out(std::filesystem::path(BW_SOURCE_DIR) / "data");
  if (!out.open()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  out.register_clips(models.audio_clips);
  std::vector<std::string> pieces;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BW_SOURCE_DIR) / "data/sounds")) {
    if (entry.path().extension() != ".ogg") continue;
    const std::string name = entry.path().stem().string();
    const ClipRecipe* recipe = find_generated_clip(name);
    ASSERT_NE(recipe, nullptr) << name;
    EXPECT_TRUE(out.from_file(name)) << name;
    EXPECT_NEAR(models.audio_clips.length(name).value_or(-1), recipe->seconds, 0.05) << name << ": render it anew";
    if (recipe->loops && recipe->seconds >= SoundOutput::lazy_seconds) pieces.push_back(name);
  }
  ASSERT_GT(pieces.size(), SoundOutput::max_decoded_music + 1);
  EXPECT_EQ(out.decoded_music(), 0u) << "nothing decoded at start-up";
  auto* source = world.create("music")->add<AudioSource>();
  source->loop = true;
  // Enough of them to go past the limit (decoding each takes a while).
  for (std::size_t i = 0; i < SoundOutput::max_decoded_music + 2; ++i) {
    SCOPED_TRACE(pieces[i]);
    source->set_clip(pieces[i]);
    source->play();
    world.frame(1.0 / 60);
    out.end_frame(world);  // asks for it
    EXPECT_EQ(out.channels_in_use(), 0u) << "still decoding";
    out.wait_for_clips();
    world.frame(1.0 / 60);
    out.end_frame(world);
    EXPECT_EQ(out.channels_in_use(), 1u) << "playing once decoded";
    EXPECT_LE(out.decoded_music(), SoundOutput::max_decoded_music);
    EXPECT_LT(models.audio_clips.peak(pieces[i]), 0.9f) << "its own peak, measured";
  }
  models.uninstall(world);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A held effect sounds at its source's pitch: in what the mixer puts out, the buzzer's loop
// crosses zero twice as often once its source's pitch goes from 1 to 2.
std::mutex heard_lock;
std::vector<std::int16_t> heard_samples;

void hear(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> g(heard_lock);
  const auto* s = reinterpret_cast<const std::int16_t*>(stream);
  heard_samples.insert(heard_samples.end(), s, s + len / 2);
}

TEST(SoundPitch, AHeldSoundIsHeardAtItsSourcesPitch) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("bw_pitch_" + std::to_string(::getpid()) + ".raw");
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string before = was != nullptr ? was : "";
  // A driver that really mixes (the dummy one makes no clips), writing where nobody listens.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::size_t switched = 0, ended = 0;
  {
    World world;
    Models models;
    models.install(world);
    SoundOutput out(fs::temp_directory_path() / "bw_no_sounds_here");
    if (out.open() && !out.silent()) {
      out.register_clips(models.audio_clips);
      out.wait_for_clips();
      Object* ears = world.create("ears");
      ears->add<AudioListener>();
      auto* source = world.create("buzzer", ears)->add<AudioSource>();
      source->loop = true;
      source->set_clip("buzz");
      source->play();
      auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
          world.frame(1.0 / 60);
          out.end_frame(world);
          std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
      };
      auto count = [] {
        std::lock_guard<std::mutex> g(heard_lock);
        return heard_samples.size();
      };
      heard_samples.clear();
      Mix_SetPostMix(hear, nullptr);
      run(0.6);
      switched = count();
      source->pitch = 2.0f;
      run(0.6);
      ended = count();
      Mix_SetPostMix(nullptr, nullptr);
    }
    models.uninstall(world);
  }
  if (before.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  fs::remove(file);
  if (ended == 0) GTEST_SKIP() << "no mixing audio driver";
  // Left channel, a fifth of a second well inside each half.
  const std::size_t span = 2 * 44100 / 5;
  auto crossings = [&](std::size_t from) {
    int n = 0;
    for (std::size_t i = from + 2; i < from + span; i += 2)
      if ((heard_samples[i - 2] < 0) != (heard_samples[i] < 0)) ++n;
    return n;
  };
  ASSERT_GT(switched, span + 4096);
  ASSERT_GT(ended, switched + span + 8192);
  const int at_one = crossings((switched - span - 4096) & ~std::size_t{1});
  const int at_two = crossings((switched + 8192) & ~std::size_t{1});
  ASSERT_GT(at_one, 20) << "the buzzer was heard";
  EXPECT_NEAR(static_cast<double>(at_two) / at_one, 2.0, 0.25) << at_one << " then " << at_two;
}

}  // namespace
}  // namespace bw
