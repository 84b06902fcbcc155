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
  float volume = 1.0f;  // what the output plays it at: source volume x global volume, 0 when muted or unheard
  float pitch = 1.0f;
  double time = 0.0;  // seconds into the clip
  bool loop = false;
  bool one_shot = false;
  std::uint64_t id = 0;  // a new id is a new start of the sound
};

// The sound of the world, headless: it moves every playing source on by the frame's real time
// (at the start of the frame, before anything starts new sounds) and, after the updates,
// lists what is playing. An output (SDL_mixer in the window build) follows playing(). A
// one-shot of a clip without known length is listed in one frame only.
class AudioMixer final : public System {
 public:
  float global_volume() const { return global_volume_; }
  void set_global_volume(float v);  // clamped into 0..1
  bool has_listener() const;
  // Silence while the window is behind another or minimised (a player's setting).
  bool mute_when_unfocused = true;

  // As of this frame's render phase.
  const std::vector<PlayingSound>& playing() const { return playing_; }
  // As of now.
  std::vector<PlayingSound> collect() const;

  void add_source(AudioSource* s) { sources_.add(s); }
  void remove_source(AudioSource* s) { sources_.remove(s); }
  void add_listener(AudioListener* l) { listeners_.add(l); }
  void remove_listener(AudioListener* l) { listeners_.remove(l); }

  void input(World& w) override;
  void render(World& w) override;

 private:
  float global_volume_ = 1.0f;
  Tracked<AudioSource> sources_;
  Tracked<AudioListener> listeners_;
  std::vector<PlayingSound> playing_;
};

}  // namespace bw
