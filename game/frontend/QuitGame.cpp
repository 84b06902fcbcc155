/*
 * Plays the click, then asks the device service to quit. Either one may be absent: a missing sound
 * manager or device just skips its own step.
 */
#include "game/frontend/QuitGame.hpp"

#include "game/audio/SoundManager_Script.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/device.hpp"

namespace brightwood {

void QuitGame::Quit() {
  if (SoundManager_Script* s = SoundManager_Script::_instance.get()) s->buttonClickSound();
  if (auto* d = world()->facility<bw::Device>()) d->request_quit();
}

void QuitGame::describe(bw::TypeBuilder<QuitGame>& t) { t.handler<&QuitGame::Quit>("Quit"); }

BW_REGISTER_TYPE(QuitGame);

}  // namespace brightwood
