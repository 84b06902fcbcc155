/*
 * Tracks the playback clocks of one sound source: its main clip, a clip fading out beneath it, and
 * any one-shots on top. No samples are handled here. play, cross_fade_to and play_one_shot start
 * the clocks, the mixer calls advance at the start of a frame to move them, then reads times and
 * gains to list what is heard. Lengths from the audio library decide when a sound ends by itself.
 * The source is on the mixer's list from on_enable until on_disable.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

std::uint64_t next_play_id() {
  // One counter serves all sources, so two starts never share an id, even of the same clip.
  static std::uint64_t id = 0;
  return ++id;
}

}  // namespace

void AudioSource::set_clip(std::string name) {
  // Setting the current name again leaves the sound running; a different name stops it, one-shots
  // included.
  if (name == clip_) return;
  stop();
  clip_ = std::move(name);
}

// Clamped on reading as well, because describe registers volume_ itself as a field, beside
// set_volume. NaN fails the comparison and reads as 0.
float AudioSource::volume() const { return volume_ >= 0.0f ? std::min(volume_, 1.0f) : 0.0f; }

void AudioSource::set_volume(float v) { volume_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

std::optional<double> AudioSource::clip_length(const std::string& name) {
  const AudioLibrary* lib = world() != nullptr ? world()->facility<AudioLibrary>() : nullptr;
  std::optional<double> len = lib != nullptr ? lib->length(name) : std::nullopt;
  // Remembers just the last missing name: replaying one unknown clip warns once, but alternating
  // between two warns each time.
  if (!len && warned_clip_ != name) {
    warned_clip_ = name;
    log_warning("audio clip \"", name, "\" on '", object()->path(), "' is not in the audio library; its length is unknown");
  }
  return len;
}

// Restarts from zero under a new id even when already playing, and drops a running cross-fade.
// One-shots carry on.
void AudioSource::play() {
  if (clip_.empty()) return;
  fading_out_.reset();
  fade_seconds_ = 0.0;
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  length_ = clip_length(clip_);
  play_id_ = next_play_id();
}

void AudioSource::cross_fade_to(std::string clip, double seconds) {
  if (clip.empty()) return;
  if (clip == clip_ && is_playing()) return;
  // With nothing to fade from, or no time to fade in, this is a plain start. The negated
  // comparison sends NaN here too.
  if (!is_playing() || !(seconds > 0.0)) {
    set_clip(std::move(clip));
    play();
    return;
  }
  // What fades out now goes away from where it has got to. A cross-fade cut short by another
  // keeps the louder of its two going away; the quieter one ends.
  const float now = fade_in_gain();
  FadingOut out{clip_, time_, length_, loop, play_id_, volume(), now, now};
  // A third of the way through a first cross-fade the new clip is at sin 30° = 0.5 and the old one
  // at cos 30° = 0.87, so the old one goes on fading. Setting from to its present gain starts the
  // next curve at 0.87 instead of jumping back to 1.
  if (fading_out_ && fading_out_->gain > now) {
    out = *fading_out_;
    out.from = out.gain;
  }
  clip_ = std::move(clip);
  // play clears the fade state, so the fade can only be set up after it.
  play();
  fading_out_ = std::move(out);
  fade_seconds_ = seconds;
  fade_elapsed_ = 0.0;
}

float AudioSource::fade_in_gain() const {
  if (fade_seconds_ <= 0.0) return 1.0f;
  const double k = std::clamp(fade_elapsed_ / fade_seconds_, 0.0, 1.0);
  // Sine in and cosine out keep the squares of the two gains summing to 1, for steady loudness;
  // halfway both are about 0.71.
  return static_cast<float>(std::sin(k * std::numbers::pi / 2));
}

void AudioSource::play_one_shot(std::string clip, float volume_scale) {
  if (clip.empty()) return;
  OneShot s;
  // The length must be looked up before the name is moved away.
  s.length = clip_length(clip);
  s.clip = std::move(clip);
  s.volume_scale = std::max(0.0f, volume_scale);
  s.id = next_play_id();
  one_shots_.push_back(std::move(s));
}

void AudioSource::stop() {
  fading_out_.reset();
  fade_seconds_ = 0.0;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  one_shots_.clear();
}

void AudioSource::pause() {
  if (playing_) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::advance(double real_seconds) {
  // A pause freezes everything on the source, fades and one-shots included.
  if (paused_) return;
  // Clip time runs at the pitch, so 3 s at pitch 2 is over in 1.5 s; a negative pitch stands
  // still. The fade below runs on real seconds, whatever the pitch.
  const double d = std::max(0.0, real_seconds) * std::max(0.0f, pitch);
  if (playing_) {
    time_ += d;
    // A clip of unknown length never ends here; its time rises until something stops it.
    if (length_) {
      // A looping clip of zero length cannot be wrapped, so it takes the other branch and ends at
      // once.
      if (loop && *length_ > 0.0) {
        time_ = std::fmod(time_, *length_);
      } else if (time_ >= *length_) {
        playing_ = false;
        time_ = 0.0;
      }
    }
  }
  if (fade_seconds_ > 0.0) {
    fade_elapsed_ += std::max(0.0, real_seconds);
    if (fading_out_) {
      FadingOut& f = *fading_out_;
      f.time += d;
      if (f.length && f.loop && *f.length > 0.0) f.time = std::fmod(f.time, *f.length);
      const double k = std::clamp(fade_elapsed_ / fade_seconds_, 0.0, 1.0);
      f.gain = f.from * static_cast<float>(std::cos(k * std::numbers::pi / 2));
      if (k >= 1.0 || (f.length && !f.loop && f.time >= *f.length)) fading_out_.reset();
    }
    // Zero means no fade is running, and fade_in_gain then returns full gain.
    if (fade_elapsed_ >= fade_seconds_) fade_seconds_ = 0.0;
  }
  for (auto& s : one_shots_) s.time += d;
  one_shots_.erase(
      std::remove_if(one_shots_.begin(), one_shots_.end(), [](const OneShot& s) { return s.length && s.time >= *s.length; }),
      one_shots_.end());
}

void AudioSource::end_untimed_one_shots() {
  one_shots_.erase(std::remove_if(one_shots_.begin(), one_shots_.end(), [](const OneShot& s) { return !s.length; }),
                   one_shots_.end());
}

void AudioSource::on_enable() {
  if (auto* m = world()->facility<AudioMixer>()) m->add_source(this);
  if (play_on_awake) play();
}

// Stopping loses the position and the one-shots, so enabling again does not resume them.
void AudioSource::on_disable() {
  stop();
  if (auto* m = world()->facility<AudioMixer>()) m->remove_source(this);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field<&AudioSource::clip_>("clip", "clip name in the audio library")
      .field<&AudioSource::volume_>("volume", "0 to 1, times the listener's global volume")
      .field<&AudioSource::pitch>("pitch", "playback rate; 1 is normal")
      .field<&AudioSource::loop>("loop", "starts over at the end of the clip")
      .field<&AudioSource::play_on_awake>("play_on_awake", "plays its clip each time it is enabled")
      .field<&AudioSource::mute>("mute", "plays on silently")
      .field<&AudioSource::spatial_blend>("spatial_blend", "0 plain stereo, 1 fully positional")
      .field<&AudioSource::min_distance>("min_distance", "positional: full volume up to this far from the ears")
      .field<&AudioSource::max_distance>("max_distance", "positional: silent beyond this")
      .field<&AudioSource::priority>("priority", "0 most important; the least important are dropped first")
      .field<&AudioSource::group>("group", "effects, music, voices or ambience: whose volume setting applies")
      .field<&AudioSource::ducks_music>("ducks_music", "music is turned down while this sounds")
      .handler<&AudioSource::play>("play")
      .handler<&AudioSource::stop>("stop")
      .handler<&AudioSource::pause>("pause")
      .handler<&AudioSource::unpause>("unpause");
}

}  // namespace bw
