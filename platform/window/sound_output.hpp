#pragma once
#include <array>
#include <atomic>
#include <filesystem>
#include <list>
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
  // Pieces of music at least this long are decoded when first asked for, not at start-up.
  static constexpr double lazy_seconds = 20.0;
  // At most this many such pieces are kept decoded (a level's, the menu's, the panel's, one
  // more), each some 20 MB in the device's format.
  static constexpr std::size_t max_decoded_music = 4;

  // Blocks until every generated clip is made (they are made on a thread of their own) and
  // every piece asked for is decoded.
  void wait_for_clips();
  // Pieces decoded now.
  std::size_t decoded_music() const;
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
    // A long piece of music is decoded only when it is asked for, and let go again once others
    // have been heard since: every piece decoded at once would take hundreds of megabytes.
    std::filesystem::path lazy_file;
    bool loading = false;
    std::uint64_t last_heard = 0;  // the frame it was last heard in
  };
  // A lazy clip being decoded on a thread of its own.
  struct Loading {
    std::string name;
    std::filesystem::path file;
    std::thread thread;
    std::atomic<bool> done{false};
    Mix_Chunk* chunk = nullptr;  // written by the thread before done
    float peak = 0.0f;
    std::string error;
  };
  // Source, start id and whether it is a one-shot: one start of one sound. The address only
  // tells sounds apart within a frame; the channel's Ref says whether it is still that source.
  using Key = std::tuple<const AudioSource*, std::uint64_t, bool>;
  struct Channel {
    int channel = -1;
    bool paused = false;
    int left = 255, right = 255;
    Ref<AudioSource> source;
    const Mix_Chunk* chunk = nullptr;
    bool resampled = false;
  };
  // A held sound played at its source's pitch (the car's engine, the tyres, the traffic): the
  // channel's samples are replaced by the chunk read at `rate` frames a frame. The audio thread
  // reads it while its effect is registered on the channel; `position` is that thread's alone.
  struct Resampler {
    const std::int16_t* pcm = nullptr;
    std::size_t frames = 0;
    double position = 0;
    std::atomic<float> rate{1.0f};
  };
  static constexpr int mixer_channels = 32;
  // SDL_mixer's effect callback on the audio thread.
  static void resample(int channel, void* stream, int len, void* data);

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
  Clip* clip(const std::string& name);
  // Starts decoding a lazy clip; hands decoded ones over and lets go of the least recently heard
  // beyond max_decoded_music.
  void load_lazy(const std::string& name, Clip& c);
  void take_loaded(AudioLibrary* library);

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
  std::list<Loading> loading_;
  std::array<Resampler, mixer_channels> resamplers_;
  std::vector<std::string> unregistered_;  // decoded, their measured peaks not yet in the library
  std::uint64_t frame_ = 0;
};

}  // namespace bw
