#include "game/levels/Task_Model.hpp"

#include "game/levels/Level_Model_Destruction.hpp"

namespace brightwood {

void Task_Model::OnExecute() {
  if (isCompleted) return;
  ++currentTask;
  if (currentTask >= Target) {
    isCompleted = true;
    if (Level_Model_Destruction* m = Level_Model_Destruction::instance.get()) m->CheckLevelComplete();
  }
}

}  // namespace brightwood
