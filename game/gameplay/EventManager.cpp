#include "game/gameplay/EventManager.hpp"

namespace brightwood {

void EventManager::DoFireObjectiveInitializedEvent(std::vector<Task_Model>& objective) { onObjectiveInitialized.fire(objective); }

}  // namespace brightwood
