/*
 * Keeps the listener in the AudioMixer's list only while enabled, doing nothing in a world without
 * a mixer.
 */
#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/scene/world.hpp"

namespace bw {

void AudioListener::on_enable() {
  if (auto* m = world()->facility<AudioMixer>()) m->add_listener(this);
}

void AudioListener::on_disable() {
  if (auto* m = world()->facility<AudioMixer>()) m->remove_listener(this);
}

}  // namespace bw
