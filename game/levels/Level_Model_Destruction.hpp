#pragma once
#include <string>
#include <vector>

#include "game/gameplay/level_door.hpp"
#include "game/levels/LevelSetup.hpp"
#include "game/levels/Task_Model.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The model of the pet's destruction levels: town areas, the dog, an intro that can be skipped,
// the second mode's secondary objectives and the level's task list, which completes the level
// once every task is done.
class Level_Model_Destruction : public bw::Behaviour, public LevelAreas, public LevelDoor {
 public:
  static inline bw::Ref<Level_Model_Destruction> instance;

  std::vector<std::string> secObjective_mode2;
  bool DogLevel = false;
  std::vector<std::string> Dog_buttons;  // the dog buttons shown, by name
  bool isCutscene = false;
  float Cutscene_delay = 0.0f;  // real seconds
  bw::Ref<bw::Object> Cutscene;
  bw::Ref<bw::Object> skip;  // hidden when the intro ends
  std::vector<Task_Model> Tasks;
  int secObjID = 0;

  void awake() override;
  void on_enable() override;

  void Start_Level();
  void Spawn_Player();
  void ShowSecondaryObjective();
  void Skip() override;
  void ShowTaskObjectives();
  // Counts one hit for the first task of that kind.
  void ExecuteTask(Task_Type type);
  void CheckLevelComplete();

  static void describe(bw::TypeBuilder<Level_Model_Destruction>& t);
  void check_controller(const Gameplay_Script_Handler& g, const bw::Object& level, bw::CheckContext& c) const override;

 private:
  bw::Sequence intro();
  void set_interface_alpha(float a) const;
};

}  // namespace brightwood
