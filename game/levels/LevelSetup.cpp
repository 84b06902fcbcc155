/*
 * Turns a level's area and actor flags into calls on the gameplay controller. Both the flag-driven
 * pass and the single Enable_ operations go through one helper, which takes a pointer to the
 * controller member that holds the area. Actors and control schemes are requested in a fixed order
 * from a controller looked up once per call.
 */
#include "game/levels/LevelSetup.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"

namespace brightwood {
namespace {

void area_on(bw::Ref<bw::Object> Gameplay_Script_Handler::*area) {
  // With no controller in gsh the request is simply dropped.
  if (Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get()) kit::set_active(g->*area, true);
}

}  // namespace

void LevelAreas::switch_on_areas() const {
  if (Park) area_on(&Gameplay_Script_Handler::Park);
  if (House) area_on(&Gameplay_Script_Handler::House);
  if (Market) area_on(&Gameplay_Script_Handler::Market);
  if (Hospital) area_on(&Gameplay_Script_Handler::Hospital);
  if (Traffic) area_on(&Gameplay_Script_Handler::Traffic);
  if (Petshop) area_on(&Gameplay_Script_Handler::Petshop);
}

void LevelAreas::Enable_Park() { area_on(&Gameplay_Script_Handler::Park); }
void LevelAreas::Enable_House() { area_on(&Gameplay_Script_Handler::House); }
void LevelAreas::Enable_Market() { area_on(&Gameplay_Script_Handler::Market); }
void LevelAreas::Enable_Hospital() { area_on(&Gameplay_Script_Handler::Hospital); }
void LevelAreas::Enable_Traffic() { area_on(&Gameplay_Script_Handler::Traffic); }
void LevelAreas::Enable_Petshop() { area_on(&Gameplay_Script_Handler::Petshop); }

void LevelActors::spawn_actors(const bw::Behaviour& caller) const {
  Gameplay_Script_Handler* g = controller(caller, "Spawn_Player");
  if (g == nullptr) return;
  if (MomLevel) g->Mom_Spawn();
  if (DadLevel) g->Dad_spawn();
  if (SonLevel) g->Son_spawn();
  // One call covers the three walkers, so a level with both mother and son sets the Jump button
  // once, after both have spawned.
  if (MomLevel || DadLevel || SonLevel) g->show_walker_jump(Walker_jump);
  if (DogLevel) {
    g->Dog_spawn();
    g->show_dog_buttons(Dog_buttons);
  }
  if (Carlevel) g->Car_spawn();
  if (Thirdperson_controls) g->loadThirdPersonControls();
  if (Vehicles_controls) g->loadCarControls();
  if (ParkedCarLevel) g->Car_Parked();
}

}  // namespace brightwood
