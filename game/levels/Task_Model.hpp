#pragma once
#include <string>

#include "platform/scene/ref.hpp"

namespace brightwood {

class Objective;

// What a destruction level's task counts.
enum class Task_Type : int {
  Break_Boxes = 0,
  Break_Crates,
  Break_bottles,
  Break_Water_melons,
  Break_Statues,
  Break_Barrels,
  Scare_Hit_kids,
  Break_plants,
  Collect_Coins,
  Break_Vase,
  Hit_Ball,
  Pop_Balloon,
  Hit_cushion,
  Break_lamp,
  Crush_laptop,
  Break_plates,
  Break_cups,
  Hit_dustbin,
};

// One task of a level's list; its row on the task list panel is set by the panel.
struct Task_Model {
  Task_Type taskType = Task_Type::Break_Boxes;
  bool isCompleted = false;
  int Target = 0;
  int currentTask = 0;
  std::string objectiveText;
  bw::Ref<Objective> objective;

  // The panel calls it once the row is bound; the row keeps its scene look.
  void SetUI() {}
};

}  // namespace brightwood
