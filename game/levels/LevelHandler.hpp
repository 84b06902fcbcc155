#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Set-up of the levels played on foot, in a vehicle or as a shooter, with a target counter and
// the mother's transformation into her fighting form. Its operations are bound by scene data.
class LevelHandler : public bw::Behaviour {
 public:
  bool personLevel = false, vehicleLevel = false, shootingLevel = false;
  bw::Ref<bw::Object> Player;  // start position and rotation
  bw::Ref<bw::Object> SimpleMom, FighterMom;
  bw::Ref<bw::Object> MomControls, vehicleControls, FPSControls;
  bw::Ref<bw::Object> policeVehicle;  // its first child is the car
  bw::Ref<bw::Object> FPSPlayer;
  int TotalTargets = 0;
  int RemainingTargets = 0;

  void awake() override;
  void on_enable() override;

  void SwitchEngine();
  void StartTransform();
  void EnemyKilled();
  void DisplayFightButton();
  void ShowTransformationbutton() {}
  void InnocentDied() {}
  void DisableFightButton() {}

  static void describe(bw::TypeBuilder<LevelHandler>& t);

 private:
  bw::Sequence transform();
  void person_setup();
  void vehicle_setup();
};

}  // namespace brightwood
