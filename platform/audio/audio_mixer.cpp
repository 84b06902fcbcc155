/*
 * Turns the registered sources into a per-frame list of sounds. input() first moves each source
 * on, then render() stores what collect() finds. Volume is settled here, so muted or unheard
 * sounds stay listed at 0 and keep their place in time.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"

namespace bw {

void AudioMixer::set_global_volume(float v) { global_volume_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

bool AudioMixer::has_listener() const {
  for (AudioListener* l : listeners_.snapshot())
    if (l->active_and_enabled()) return true;
  return false;
}

std::vector<PlayingSound> AudioMixer::collect() const {
  std::vector<PlayingSound> out;
  const float heard = has_listener() ? global_volume_ : 0.0f;
  for (AudioSource* s : sources_.snapshot()) {
    if (!s->active_and_enabled()) continue;
    // Source volume 0.5 under global 0.8 gives 0.4; a one-shot scaled by 0.5 then gets 0.2.
    const float v = s->mute ? 0.0f : s->volume() * heard;
    if (s->is_playing()) out.push_back({s, s->clip(), v, s->pitch, s->time(), s->loop, false, s->play_id()});
    // Pausing holds back the one-shots as well as the clip.
    if (s->is_paused()) continue;
    for (const auto& o : s->one_shots()) out.push_back({s, o.clip, v * o.volume_scale, s->pitch, o.time, false, true, o.id});
  }
  return out;
}

void AudioMixer::input(World& w) {
  const double dt = w.time().unscaled_delta;
  for (AudioSource* s : sources_.snapshot()) s->advance(dt);
}

void AudioMixer::render(World&) {
  playing_ = collect();
  // Must follow collect(), or one-shots of unknown length would vanish unlisted.
  for (AudioSource* s : sources_.snapshot()) s->end_untimed_one_shots();
}

}  // namespace bw
