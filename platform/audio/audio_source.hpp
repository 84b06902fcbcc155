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
  // While it sounds, music makes way (a voice always does; a sting that matters may ask to).
  bool ducks_music = false;

  // The clip that is going away under a cross-fade, still playing on where it was.
  struct FadingOut {
    std::string clip;
    double time = 0.0;
    std::optional<double> length;
    bool loop = false;
    std::uint64_t id = 0;  // its start's play id: an output hears it go on, not start over
    float volume = 1.0f;   // the source's volume when the fade began: a new piece's own does not reach it
    float from = 1.0f;     // its share of that when the fade began
    float gain = 1.0f;     // its share now
  };

  const std::string& clip() const { return clip_; }
  // Changing the clip stops what plays.
  void set_clip(std::string name);
  float volume() const;
  void set_volume(float v);  // clamped into 0..1

  // From the start of the clip; nothing without a clip.
  void play();
  // Plays `clip` from its start rising over `seconds` while what played falls away over the same
  // time (equal power, so the sum stays as loud). With nothing playing, or the same clip already
  // playing, or no time, it is play() of the clip (the same clip goes on where it is).
  void cross_fade_to(std::string clip, double seconds);
  // The share of the volume the clip itself has now: below 1 while it fades in.
  float fade_in_gain() const;
  const std::optional<FadingOut>& fading_out() const { return fading_out_; }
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
  std::optional<FadingOut> fading_out_;
  double fade_seconds_ = 0.0;  // of the cross-fade under way, 0 when none
  double fade_elapsed_ = 0.0;
};

}  // namespace bw
