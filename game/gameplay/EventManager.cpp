/*
 * Passes a level's task list by reference to the listeners of the static event.
 */
#include "game/gameplay/EventManager.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void EventManager::DoFireObjectiveInitializedEvent(std::vector<Task_Model>& objective) { onObjectiveInitialized.fire(objective); }

BW_REGISTER_TYPE(EventManager);

}  // namespace brightwood
