/*
 * Lets scene data read and write the task enum by name and the task record field by field. The
 * enum's names, the record's member list and the traits that tie the record to the scene loader
 * sit together here, so a new Task_Model field needs its entry in members().
 */
#pragma once
// Scene-data traits of the levels' enums and records. Included by .cpp files only.
#include "game/levels/Task_Model.hpp"
#include "game/levels/Task_Type.hpp"
#include "platform/anim/record_traits.hpp"

BW_ENUM_NAMES(brightwood::Task_Type, "Break_Boxes", "Break_Crates", "Break_bottles", "Break_Water_melons", "Break_Statues",
              "Break_Barrels", "Scare_Hit_kids", "Break_plants", "Collect_Coins", "Break_Vase", "Hit_Ball", "Pop_Balloon",
              "Hit_cushion", "Break_lamp", "Crush_laptop", "Break_plates", "Break_cups", "Hit_dustbin");

// The return type is deduced, so a source file must see this body before it calls members();
// inline lets several source files include it.
inline auto brightwood::Task_Model::members() {
  return std::tuple{
      bw::record_member("taskType", &Task_Model::taskType, true), bw::record_member("Target", &Task_Model::Target, true),
      bw::record_member("isCompleted", &Task_Model::isCompleted), bw::record_member("objectiveText", &Task_Model::objectiveText)};
}

template <>
struct bw::FieldTraits<brightwood::Task_Model> : bw::RecordTraits<brightwood::Task_Model> {};
