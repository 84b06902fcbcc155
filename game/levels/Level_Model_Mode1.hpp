#pragma once
#include "game/levels/LevelSetup.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The first mode's level model: town areas, actors, controls and an optional intro; no race,
// run triggers, hit count or secondary objectives.
class Level_Model_Mode1 : public bw::Behaviour, public LevelAreas, public LevelActors {
 public:
  static inline bw::Ref<Level_Model_Mode1> instance;

  bool isCutscene = false;
  float Cutscene_delay = 0.0f;  // real seconds
  bw::Ref<bw::Object> Cutscene;

  void awake() override;
  void on_enable() override;

  void Start_Level();
  void Spawn_Player();
  void ShowSecondaryObjective() {}

  static void describe(bw::TypeBuilder<Level_Model_Mode1>& t);

 private:
  bw::Sequence intro();
};

}  // namespace brightwood
