#pragma once
// What the level models share: the town areas a level switches on and the actors and control
// scheme it asks the gameplay controller for. Plain parts mixed into the model behaviours.

#include <string>
#include <vector>

namespace bw {
class Behaviour;
}

namespace brightwood {

struct LevelAreas {
  bool Park = false, House = false, Market = false, Hospital = false, Traffic = false, Petshop = false;

  // In the fixed order Park, House, Market, Hospital, Traffic, Petshop; areas are never switched off.
  void switch_on_areas() const;
  void Enable_Park();
  void Enable_House();
  void Enable_Market();
  void Enable_Hospital();
  void Enable_Traffic();
  void Enable_Petshop();
};

struct LevelActors {
  bool MomLevel = false, DadLevel = false, SonLevel = false, DogLevel = false;
  bool Carlevel = false, ParkedCarLevel = false;
  bool Thirdperson_controls = false, Vehicles_controls = false;
  // The dog buttons the level shows (names of the controller's Dogbuttons_anims children).
  std::vector<std::string> Dog_buttons;
  bool Walker_jump = false;  // the walking controls show Jump (hidden where no step needs it)

  // Mother, father, son, dog, driven car, walking controls, driving controls, parked car.
  void spawn_actors(const bw::Behaviour& caller) const;
};

}  // namespace brightwood
