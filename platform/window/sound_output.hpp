#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/scene/world.hpp"

struct Mix_Chunk;

namespace bw {

class AudioLibrary;
class AudioSource;

// Plays the audio model through SDL_mixer: each sound the AudioMixer lists gets a mixer
// channel at its volume, and a sound that leaves the list stops (or pauses, while its source
// is paused). Clips are the generated ones, each replaced by data/sounds/<name>.wav (or .ogg,
// .flac, .mp3) when such a file exists and decodes.
//
// A replaced clip lasts as long as its file here, and register_clips() tells the library so,
// so a sound is not cut at the generated length or kept going silently past its end. Headless
// runs, and windows without an audio device, decode no files and keep the generated lengths.
class SoundOutput final : public System {
 public:
  // Silent (but still keeping the books) when no audio device opens.
  explicit SoundOutput(const std::filesystem::path& data_root);
  ~SoundOutput() override;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool open() const { return open_; }
  // Open on SDL's dummy driver, for want of a device: the generated clips are not made.
  bool silent() const { return silent_; }
  // Blocks until every generated clip is made (they are made on a thread of their own).
  void wait_for_clips();
  int rate() const { return rate_; }
  // Puts every clip's name and length into the library.
  void register_clips(AudioLibrary& library) const;
  // Whether `name` plays from a file in data/sounds rather than the generated samples.
  bool from_file(std::string_view name) const;
  std::size_t channels_in_use() const { return channels_.size(); }
  // Every channel silent (the window is behind another), the sounds going on unheard.
  void set_muted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  void end_frame(World& w) override;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> pcm;  // generated clips: the chunk points into this
    double seconds = 0;
    float peak = 1.0f;
    bool from_file = false;
  };
  // Source, start id and whether it is a one-shot: one start of one sound. The address only
  // tells sounds apart within a frame; the channel's Ref says whether it is still that source.
  using Key = std::tuple<const AudioSource*, std::uint64_t, bool>;
  struct Channel {
    int channel = -1;
    bool paused = false;
    int left = 255, right = 255;
    Ref<AudioSource> source;
  };

  // A generated clip the synthesis thread makes; handed to clips_ on the main thread.
  struct Made {
    std::string name;
    double seconds = 0;
    float peak = 1.0f;
    std::vector<std::int16_t> pcm;
  };

  void load_clips(const std::filesystem::path& data_root);
  void make_clips();
  // Hands made clips over; their peaks go into `library` when one is given.
  void take_made_clips(AudioLibrary* library = nullptr);
  const Clip* clip(const std::string& name);

  bool open_ = false;
  bool silent_ = false;
  int rate_ = 44100;
  // Filled before the thread starts; the thread writes entry i's pcm, then counts it in made_.
  std::vector<Made> to_make_;
  std::atomic<std::size_t> made_{0};
  std::size_t taken_ = 0;
  std::atomic<bool> stop_{false};
  std::thread maker_;
  std::map<std::string, Clip, std::less<>> clips_;
  std::map<Key, Channel> channels_;
  std::vector<std::string> warned_;
  bool muted_ = false;
};

}  // namespace bw
