#pragma once
#include <string>

#include "game/levels/Task_Type.hpp"
#include "platform/scene/ref.hpp"

namespace brightwood {

class Objective;

// One task of a destruction level: hit `Target` objects of `taskType`. A done task never reopens.
struct Task_Model {
  Task_Type taskType = Task_Type::Break_Boxes;
  bool isCompleted = false;
  int Target = 0;
  int currentTask = 0;           // hits so far
  std::string objectiveText;     // set from the task kind when the level starts
  bw::Ref<Objective> objective;  // the task's row, set by the task list panel

  // Counts one hit and shows it on the task's row; the hit that reaches the target asks the
  // level model whether all are done.
  void OnExecute();
  // Shows the count so far on the task's row, once the panel has bound it.
  void SetUI();

  // Scene-data keys (level_fields.hpp defines them).
  static constexpr const char* record_name = "a task";
  static auto members();
};

}  // namespace brightwood
