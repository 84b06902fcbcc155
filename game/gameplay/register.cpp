/*
 * Adds the gameplay controller and the behaviours around it, such as health, revive and pausing on
 * lost focus, to the registry it is handed, pairing each class with a string spelled like its
 * name.
 */
#include "game/register.hpp"

#include "game/gameplay/EventManager.hpp"
#include "game/gameplay/FallRespawn.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/gameplay/Health_Handler.hpp"
#include "game/gameplay/PauseOnFocusLoss.hpp"
#include "game/gameplay/Revive_Handler.hpp"

namespace brightwood {

void register_gameplay_types(bw::TypeRegistry& r) {
  r.add<Gameplay_Script_Handler>("Gameplay_Script_Handler");
  r.add<Health_Handler>("Health_Handler");
  r.add<Revive_Handler>("Revive_Handler");
  r.add<EventManager>("EventManager");
  r.add<FallRespawn>("FallRespawn");
  r.add<PauseOnFocusLoss>("PauseOnFocusLoss");
}

}  // namespace brightwood
