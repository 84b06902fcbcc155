#pragma once
#include <cstdint>
#include <string>

namespace brightwood {

// What a destruction level's task asks the player to break, hit or scare.
enum class Task_Type : std::int32_t {
  Break_Boxes,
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

// The objective text of a task kind; empty for a value outside the list.
std::string task_text(Task_Type type);

}  // namespace brightwood
