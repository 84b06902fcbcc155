/*
 * Adds the audio types included here to the type registry it is handed, under strings equal to
 * their class names; nothing is added until the function is called.
 */
#include "game/register.hpp"

#include "game/audio/GroupVolumeSlider.hpp"
#include "game/audio/LevelMusic.hpp"
#include "game/audio/Playsound.hpp"
#include "game/audio/SoundManager_Script.hpp"
#include "game/audio/WorldSounds.hpp"

namespace brightwood {

void register_audio_types(bw::TypeRegistry& r) {
  r.add<SoundManager_Script>("SoundManager_Script");
  r.add<Playsound>("Playsound");
  r.add<WorldSounds>("WorldSounds");
  r.add<LevelMusic>("LevelMusic");
  r.add<GroupVolumeSlider>("GroupVolumeSlider");
}

}  // namespace brightwood
