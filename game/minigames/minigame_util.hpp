/*
 * Null-tolerant helpers for scene references: an empty reference makes the actions do nothing, so
 * callers can leave optional sounds and buttons unset.
 */
#pragma once
// Small steps every mini-game repeats: switching optional objects, sounds and buttons.
#include "game/kit/kit.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/button.hpp"

namespace brightwood::minigame {

// An empty reference reads as inactive, the same as an object switched off.
inline bool is_active(const bw::Ref<bw::Object>& o) { return o.get() != nullptr && o.get()->active_self(); }

inline void play(const bw::Ref<bw::AudioSource>& s) {
  if (bw::AudioSource* a = s.get()) a->play();
}

inline void stop(const bw::Ref<bw::AudioSource>& s) {
  if (bw::AudioSource* a = s.get()) a->stop();
}

inline void set_pressable(const bw::Ref<bw::Button>& b, bool on) {
  if (bw::Button* button = b.get()) button->interactable = on;
}

}  // namespace brightwood::minigame
