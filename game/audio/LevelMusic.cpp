/*
 * Starts a level's music and background sound when it is enabled, and removes the background sound
 * when it is disabled. The music goes to the sound manager's shared channel and is not stopped
 * here, while the ambience gets a source of its own under the manager's object. A static query
 * lets other code ask which music the active level names.
 */
#include "game/audio/LevelMusic.hpp"

#include "game/audio/SoundManager_Script.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void LevelMusic::on_enable() {
  SoundManager_Script* sm = SoundManager_Script::_instance.get();
  if (sm != nullptr && !music.empty()) sm->cross_fade_music(music);
  if (ambience.empty() || sm == nullptr) return;
  // Beside the sound manager's channels (a level's own children have their set places), for as
  // long as the level is on.
  if (!ambience_source_) {
    bw::Object* o = world()->create("ambience", sm->object());
    bw::AudioSource* s = o->add<bw::AudioSource>();
    s->play_on_awake = false;
    s->group = bw::AudioGroup::ambience;
    s->loop = true;
    s->priority = 200;
    ambience_source_ = s;
  }
  bw::AudioSource* s = ambience_source_.get();
  s->set_clip(ambience);
  s->set_volume(ambience_volume);
  s->play();
}

void LevelMusic::on_disable() {
  if (bw::AudioSource* s = ambience_source_.get()) world()->destroy(s->object());
  // Cleared so that the next on_enable creates a fresh source.
  ambience_source_ = {};
}

std::string LevelMusic::active_piece(const bw::World& w) {
  const auto* lib = w.facility<bw::AudioLibrary>();
  // A piece the library lacks is passed over and the search goes on to the next level; with no
  // library, a non-empty name is enough.
  for (const LevelMusic* m : w.find_behaviours<LevelMusic>())
    if (m->active_and_enabled() && !m->music.empty() && (lib == nullptr || lib->find(m->music) != nullptr)) return m->music;
  return {};
}

void LevelMusic::describe(bw::TypeBuilder<LevelMusic>& t) {
  t.field<&LevelMusic::music>("music", "the clip this level plays as its music (a place's piece or a mode's theme)")
      .field<&LevelMusic::ambience>("ambience", "the place's background sound, looped while the level is on (amb_park, ...)")
      .field<&LevelMusic::ambience_volume>("ambience_volume", "0 to 1, under the ambience setting");
}

BW_REGISTER_TYPE(LevelMusic);

}  // namespace brightwood
