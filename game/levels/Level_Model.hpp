#pragma once
#include <string>
#include <vector>

#include "game/gameplay/level_door.hpp"
#include "game/levels/LevelSetup.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class SplineMover;
class CheckContext;
}  // namespace bw

namespace brightwood {

class Gameplay_Script_Handler;

// The full level model: which town areas the level needs, which actors and controls the
// gameplay controller spawns, an optional intro cutscene, a race opponent with its countdown and
// the level's secondary objectives in the second and third modes. Scene data fires Start_Level().
class Level_Model : public bw::Behaviour, public LevelAreas, public LevelActors, public LevelDoor {
 public:
  static inline bw::Ref<Level_Model> instance;

  std::vector<std::string> secObjective_mode2, secObjective_mode3;
  bool isCutscene = false;
  float Cutscene_delay = 0.0f;  // real seconds
  bw::Ref<bw::Object> Cutscene;
  bool AllowRunlevel = false;
  bool HitCountLevel = false;
  bool IsRaceLevel = false;
  bool IsCat_race = false;
  bw::Ref<bw::SplineMover> Racing_Opponent;
  bw::Ref<bw::Object> Timer_script;
  int secObjID = 0;

  void awake() override;
  void on_enable() override;

  void Start_Level();
  void Spawn_Player();
  void ShowSecondaryObjective();
  void Disable_runtrigger();
  void Enable_countlevel();
  void Enable_Jumping();

  static void describe(bw::TypeBuilder<Level_Model>& t);
  // The controller's objects this model drives (run triggers, hit count).
  void check_controller(const Gameplay_Script_Handler& g, const bw::Object& level, bw::CheckContext& c) const override;

 private:
  bw::Sequence intro();
  bw::Sequence opponent_start();
};

}  // namespace brightwood
