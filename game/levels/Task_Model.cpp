/*
 * Each hit raises the count, refreshes the row and, at the target, closes the task.
 */
#include "game/levels/Task_Model.hpp"

#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/Objective.hpp"

namespace brightwood {

void Task_Model::SetUI() {
  if (Objective* row = objective.get()) row->show_progress(currentTask, Target);
}

void Task_Model::OnExecute() {
  if (isCompleted) return;
  ++currentTask;
  SetUI();
  if (currentTask >= Target) {
    // Set before the call below, so the level model already sees this task as done.
    isCompleted = true;
    if (Level_Model_Destruction* m = Level_Model_Destruction::instance.get()) m->CheckLevelComplete();
  }
}

}  // namespace brightwood
