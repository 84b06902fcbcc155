/*
 * Exposes a click handler that plays the audio source on the same object, and does nothing if
 * there is none.
 */
#include "game/audio/Playsound.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Playsound::Clicky() {
  if (auto* source = object()->get<bw::AudioSource>()) source->play();
}

void Playsound::describe(bw::TypeBuilder<Playsound>& t) { t.handler<&Playsound::Clicky>("Clicky"); }

BW_REGISTER_TYPE(Playsound);

}  // namespace brightwood
