#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/tracked.hpp"
#include "platform/scene/world.hpp"

namespace bw {

// One sound being heard now.
struct PlayingSound {
  Ref<AudioSource> source;
  std::string clip;
  // What the output plays it at: source x group x global volume x distance x the limiter's gain;
  // 0 when muted or unheard.
  float volume = 1.0f;
  float pan = 0.0f;  // -1 all left, 0 centre, 1 all right
  float pitch = 1.0f;
  double time = 0.0;  // seconds into the clip
  bool loop = false;
  bool one_shot = false;
  std::uint64_t id = 0;  // a new id is a new start of the sound
  int priority = 128;
  AudioGroup group = AudioGroup::effects;
};

// The sound of the world, headless: it moves every playing source on by the frame's real time
// (at the start of the frame, before anything starts new sounds) and, after the updates,
// lists what is playing. An output (SDL_mixer in the window build) follows playing(). A
// one-shot of a clip without known length is listed in one frame only.
//
// Positional sources are heard from the shown camera (or the listener's object without one):
// quieter with distance and panned by direction. At most max_voices sounds are listed, the most
// important first. A limiter keeps the sum of what plays (each clip's peak times its volume)
// within full scale, so the output never clips; it lets go slowly when the crowd thins out.
class AudioMixer final : public System {
 public:
  static constexpr std::size_t max_voices = 24;
  // Music under a voice or a source that ducks_music: how far it is turned down, and how fast
  // it moves (share per second).
  static constexpr float duck_level = 0.45f;
  static constexpr float duck_rate = 4.0f;
  // How fast the limiter's gain may rise again, per second.
  static constexpr float limiter_release = 1.5f;

  float global_volume() const { return global_volume_; }
  void set_global_volume(float v);  // clamped into 0..1
  float group_volume(AudioGroup g) const { return group_volume_[static_cast<int>(g)]; }
  void set_group_volume(AudioGroup g, float v);  // clamped into 0..1
  // The limiter's gain as of this frame's render phase: 1 while nothing would clip.
  float limiter_gain() const { return limiter_gain_; }
  // What the music group is played at under the voices now: 1, or down to duck_level.
  float music_duck() const { return duck_; }
  bool has_listener() const;
  // Where spatial sounds are heard from, when it names an object; set by whoever knows the view
  // (the engine: the shown camera), as the camera lives in a layer above this one.
  using HeardFrom = const Object* (*)(const World&);
  void set_heard_from(HeardFrom f) { heard_from_ = f; }
  // Silence while the window is behind another or minimised (a player's setting).
  bool mute_when_unfocused = true;

  // As of this frame's render phase.
  const std::vector<PlayingSound>& playing() const { return playing_; }
  // As of now, under the voice limit and the limiter's gain as it stands.
  std::vector<PlayingSound> collect() const;

  void add_source(AudioSource* s) { sources_.add(s); }
  void remove_source(AudioSource* s) { sources_.remove(s); }
  void add_listener(AudioListener* l) { listeners_.add(l); }
  void remove_listener(AudioListener* l) { listeners_.remove(l); }

  void input(World& w) override;
  void render(World& w) override;

 private:
  // What plays, at source, group, global volume and distance, the max_voices most important.
  std::vector<PlayingSound> gather() const;
  // A plain-stereo source on a listener's object or below: the interface's own sounds (music,
  // clicks, stings), heard while the listener is off and the world is silenced.
  bool own_flat_sound(const AudioSource& s) const;
  // The gain that keeps the sum of peaks within full scale.
  float needed_gain(const std::vector<PlayingSound>& sounds) const;

  HeardFrom heard_from_ = nullptr;

  float global_volume_ = 1.0f;
  float group_volume_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float limiter_gain_ = 1.0f;
  float duck_ = 1.0f;
  double frame_seconds_ = 0.0;
  Tracked<AudioSource> sources_;
  Tracked<AudioListener> listeners_;
  std::vector<PlayingSound> playing_;
};

}  // namespace bw
