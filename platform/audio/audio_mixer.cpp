#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"

namespace bw {
namespace {

float clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

// Where the sound is heard from: what `heard_from` names (the engine gives the shown camera),
// else the first enabled listener.
const Object* ears(const World& w, AudioMixer::HeardFrom heard_from, const Tracked<AudioListener>& listeners) {
  if (heard_from != nullptr)
    if (const Object* o = heard_from(w)) return o;
  for (AudioListener* l : listeners.snapshot())
    if (l->active_and_enabled()) return l->object();
  return nullptr;
}

}  // namespace

void AudioMixer::set_global_volume(float v) { global_volume_ = clamp01(v); }

void AudioMixer::set_group_volume(AudioGroup g, float v) { group_volume_[static_cast<int>(g)] = clamp01(v); }

bool AudioMixer::own_flat_sound(const AudioSource& s) const {
  if (s.spatial_blend > 0.0f) return false;
  // Switched off or not, the listener stays on its object.
  for (const Object* o = s.object(); o != nullptr; o = o->parent())
    if (o->get<AudioListener>() != nullptr) return true;
  return false;
}

bool AudioMixer::has_listener() const {
  for (AudioListener* l : listeners_.snapshot())
    if (l->active_and_enabled()) return true;
  return false;
}

std::vector<PlayingSound> AudioMixer::gather() const {
  std::vector<PlayingSound> out;
  const bool listening = has_listener();
  const Object* at = nullptr;
  bool looked = false;
  for (AudioSource* s : sources_.snapshot()) {
    if (!s->active_and_enabled()) continue;
    const float heard = listening || own_flat_sound(*s) ? global_volume_ : 0.0f;
    // All but the source's own volume, which a piece fading out keeps from before.
    float v = s->mute ? 0.0f : heard * group_volume(s->group);
    if (s->group == AudioGroup::music) v *= duck_;
    float pan = 0.0f;
    const float blend = clamp01(s->spatial_blend);
    if (blend > 0.0f && v > 0.0f) {
      if (!looked) {
        at = ears(*s->world(), heard_from_, listeners_);
        looked = true;
      }
      if (at != nullptr) {
        const Vec3 to = s->object()->position() - at->position();
        const float d = glm::length(to);
        const float near = std::max(0.01f, s->min_distance);
        const float gain = d <= near ? 1.0f : d >= std::max(near, s->max_distance) ? 0.0f : near / d;
        // Sideways share of the direction: right of the ears is positive.
        const float side = d > 1e-4f ? glm::dot(to / d, at->right()) : 0.0f;
        v *= 1.0f - blend + blend * gain;
        pan = blend * std::clamp(side, -1.0f, 1.0f);
      }
    }
    const int prio = s->priority;
    const float own = v * s->volume();
    if (s->is_playing()) {
      out.push_back(
          {s, s->clip(), own * s->fade_in_gain(), pan, s->pitch, s->time(), s->loop, false, s->play_id(), prio, s->group});
      if (const auto& f = s->fading_out())
        out.push_back({s, f->clip, v * f->volume * f->gain, pan, s->pitch, f->time, f->loop, false, f->id, prio, s->group});
    }
    if (s->is_paused()) continue;
    for (const auto& o : s->one_shots())
      out.push_back({s, o.clip, own * o.volume_scale, pan, s->pitch, o.time, false, true, o.id, prio, s->group});
  }
  // The most important first, then the loudest; the order of the list stays as it was.
  if (out.size() > max_voices) {
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (out[a].priority != out[b].priority) return out[a].priority < out[b].priority;
      return out[a].volume > out[b].volume;
    });
    std::vector<bool> keep(out.size(), false);
    for (std::size_t i = 0; i < max_voices; ++i) keep[order[i]] = true;
    std::size_t i = 0;
    std::erase_if(out, [&](const PlayingSound&) { return !keep[i++]; });
  }
  return out;
}

float AudioMixer::needed_gain(const std::vector<PlayingSound>& sounds) const {
  float sum = 0.0f;
  for (const PlayingSound& s : sounds) {
    const AudioSource* src = s.source.get();
    const AudioLibrary* lib = src != nullptr ? src->world()->facility<AudioLibrary>() : nullptr;
    sum += s.volume * (lib != nullptr ? lib->peak(s.clip) : 1.0f);
  }
  return sum > 1.0f ? 1.0f / sum : 1.0f;
}

namespace {

void scale(std::vector<PlayingSound>& sounds, float gain) {
  if (gain < 1.0f)
    for (PlayingSound& s : sounds) s.volume *= gain;
}

}  // namespace

std::vector<PlayingSound> AudioMixer::collect() const {
  std::vector<PlayingSound> out = gather();
  scale(out, std::min(needed_gain(out), limiter_gain_));
  return out;
}

void AudioMixer::input(World& w) {
  const double dt = w.time().unscaled_delta;
  frame_seconds_ = dt;
  for (AudioSource* s : sources_.snapshot()) s->advance(dt);
}

void AudioMixer::render(World&) {
  // Music makes way for speech and for the stings that ask it to, gliding down and back up
  // rather than jumping. A sound turned down to nothing (by its source or its group's setting)
  // asks nothing.
  bool speech = false;
  for (AudioSource* s : sources_.snapshot())
    if ((s->group == AudioGroup::voices || s->ducks_music) && s->group != AudioGroup::music && s->active_and_enabled() &&
        !s->mute && s->volume() > 0.0f && group_volume(s->group) > 0.0f && (s->is_playing() || !s->one_shots().empty()))
      speech = true;
  const float target = speech ? duck_level : 1.0f;
  const float step = duck_rate * static_cast<float>(frame_seconds_);
  duck_ = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
  playing_ = gather();
  // Down at once (a clipped sample is heard), up only gradually (so is a pumping mix).
  const float recovered = std::min(1.0f, limiter_gain_ + limiter_release * static_cast<float>(frame_seconds_));
  limiter_gain_ = std::min(needed_gain(playing_), recovered);
  scale(playing_, limiter_gain_);
  for (AudioSource* s : sources_.snapshot()) s->end_untimed_one_shots();
}

}  // namespace bw
