/*
 * Plays the note of a pressed key and stops it shortly afterwards. Both press handlers find the
 * note through sound_of, start it, remember it in the field for their colour and start that
 * colour's stop sequence. The two fields keep the colours apart: a black key at 0 s and a white
 * one at 0.02 s are cut at 0.04 s and 0.06 s.
 */
#include "game/minigames/piano.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

bw::AudioSource* piano::sound_of(bw::Object* key) const {
  bw::AudioSource* s = key != nullptr ? key->get<bw::AudioSource>() : nullptr;
  // The handlers return on null, so a key without a note leaves the remembered one unchanged.
  if (s == nullptr) bw::log_warning(object()->path(), ": a piano key without a note: ", key != nullptr ? key->path() : "(none)");
  return s;
}

void piano::blackkeyspressed(bw::Object* key) {
  bw::AudioSource* s = sound_of(key);
  if (s == nullptr) return;
  s->play();
  audioSource = s;
  start_sequence(StopSoundBlack());
}

void piano::Whitekeyspressed(bw::Object* key) {
  bw::AudioSource* s = sound_of(key);
  if (s == nullptr) return;
  s->play();
  audioSource1 = s;
  start_sequence(StopSoundWhite());
}

bw::Sequence piano::StopSoundBlack() {
  co_await bw::wait(0.04);
  // The field is read after the wait, not when the key was pressed.
  if (audioSource && audioSource->is_playing()) audioSource->stop();
}

bw::Sequence piano::StopSoundWhite() {
  co_await bw::wait(0.04);
  if (audioSource1 && audioSource1->is_playing()) audioSource1->stop();
}

void piano::describe(bw::TypeBuilder<piano>& t) {
  t.field<&piano::Blackkeys>("Blackkeys", "black key buttons, each with the audio source of its note")
      .field<&piano::Whitekeys>("Whitekeys", "white key buttons, each with the audio source of its note")
      .handler<&piano::blackkeyspressed>("blackkeyspressed")
      .handler<&piano::Whitekeyspressed>("Whitekeyspressed");
}

BW_REGISTER_TYPE(piano);

}  // namespace brightwood
