#pragma once
#include <string>
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The garage: cars in a row, a camera sliding from car to car, buying with the coin bank's
// coins, a colour picker on a car's first choice, then the drive into the level.
class VehicleSelection_Handler : public bw::Behaviour {
 public:
  int shownId = 0;
  std::vector<float> cameraLookAt_ZAxis;  // one per car: its length is the number of cars
  bw::Ref<bw::Object> vehicleSelection_Cam;
  bw::Ref<bw::Object> leftButton, rightButton, selectButton, unlockButton;
  bw::Ref<bw::Object> carLocked;  // its first child shows the price
  bw::Ref<bw::Object> insufficientCoins;
  bw::Ref<bw::Object> videoCoins, coinBar;
  bw::Ref<bw::Object> vehicleSelectionObject;
  bool showStats = false;
  bool inColorPicker = false;
  std::vector<bw::Ref<bw::Object>> vehicleStats;
  std::vector<bw::Ref<bw::Object>> colorPicker;
  std::vector<bw::Ref<bw::Object>> vehicleRev;
  bw::Ref<bw::Object> City, mountains;
  std::string citySkybox, MountainSkybox;  // sky materials
  int selectedLevel_Prefs = 0;

  void initializeData();
  void SelectionButtonEvent(std::string temp);
  void unlockCar();
  void selectCurrentCar();
  void openStore();
  void notOpenStore();
  void backVehicleSelection();

  static void describe(bw::TypeBuilder<VehicleSelection_Handler>& t);

 private:
  int car_count() const { return static_cast<int>(cameraLookAt_ZAxis.size()); }
  void button_state();
  void set_rev(bool on);
  bw::Sequence start_game();
};

}  // namespace brightwood
