#include "game/audio/LevelMusic.hpp"

#include "game/audio/SoundManager_Script.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void LevelMusic::on_enable() {
  SoundManager_Script* sm = SoundManager_Script::_instance.get();
  if (sm != nullptr && !music.empty()) sm->cross_fade_music(music);
}

std::string LevelMusic::active_piece(const bw::World& w) {
  const auto* lib = w.facility<bw::AudioLibrary>();
  for (const LevelMusic* m : w.find_behaviours<LevelMusic>())
    if (m->active_and_enabled() && !m->music.empty() && (lib == nullptr || lib->find(m->music) != nullptr)) return m->music;
  return {};
}

void LevelMusic::describe(bw::TypeBuilder<LevelMusic>& t) {
  t.field<&LevelMusic::music>("music", "the clip this level plays as its music (a place's piece or a mode's theme)");
}

}  // namespace brightwood
