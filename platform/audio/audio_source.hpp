#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

// What a sound is, for its volume setting: each group has a volume of its own on the AudioMixer.
enum class AudioGroup { effects, music, voices, ambience };

}  // namespace bw

BW_ENUM_NAMES(bw::AudioGroup, "effects", "music", "voices", "ambience");

namespace bw {

// A sound player on a scene object, headless: it knows what it plays and how far it is; the
// AudioMixer lists it for the output. Audio runs in real time (the time scale does not slow
// it). A non-looping play stops by itself after its clip's length from the AudioLibrary; a clip
// the library does not know plays until stopped (its one-shots last one frame).
//
// Enabling the source (or activating its object) with play_on_awake starts its clip; disabling
// stops it.
class AudioSource final : public Behaviour {
 public:
  TrackedSlot tracked;  // its place in the facility's list
  struct OneShot {
    std::string clip;
    float volume_scale = 1.0f;
    double time = 0.0;
    std::optional<double> length;
    std::uint64_t id = 0;
  };

  bool loop = false;
  bool play_on_awake = true;
  bool mute = false;
  float pitch = 1.0f;
  float spatial_blend = 0.0f;  // 0 plain stereo, 1 fully positional
  // Positional sound: full volume up to min_distance from the ears, then falling as
  // min_distance / distance, and silent beyond max_distance.
  float min_distance = 2.0f;
  float max_distance = 40.0f;
  // 0 is the most important; when more sounds play than the output has voices for, the least
  // important (then the quietest) are not heard.
  int priority = 128;
  AudioGroup group = AudioGroup::effects;

  const std::string& clip() const { return clip_; }
  // Changing the clip stops what plays.
  void set_clip(std::string name);
  float volume() const;
  void set_volume(float v);  // clamped into 0..1

  // From the start of the clip; nothing without a clip.
  void play();
  // Plays `clip` once over whatever plays, at volume_scale times the source's volume.
  void play_one_shot(std::string clip, float volume_scale = 1.0f);
  // Stops the clip and every one-shot.
  void stop();
  void pause();
  void unpause();
  // Playing and not paused.
  bool is_playing() const { return playing_ && !paused_; }
  bool is_paused() const { return playing_ && paused_; }
  double time() const { return time_; }
  void set_time(double seconds) { time_ = seconds < 0.0 ? 0.0 : seconds; }
  // Changes with every play(), so an output can tell a restart from a continuation.
  std::uint64_t play_id() const { return play_id_; }
  const std::vector<OneShot>& one_shots() const { return one_shots_; }

  // Moves playback on by `real_seconds`; the mixer calls it once a frame.
  void advance(double real_seconds);
  // Drops the one-shots of unknown length once the mixer has listed them.
  void end_untimed_one_shots();

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  std::optional<double> clip_length(const std::string& name);

  std::string clip_;
  float volume_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  std::optional<double> length_;
  std::uint64_t play_id_ = 0;
  std::vector<OneShot> one_shots_;
  std::string warned_clip_;
};

}  // namespace bw
