/*
 * Adds the actor behaviours to the type registry, each under a string spelled exactly like its
 * class. The includes above the function supply the class definitions that the add calls name, so
 * a new actor needs both an include and an add line.
 */
#include "game/register.hpp"

#include "game/actors/Accident_handler.hpp"
#include "game/actors/ActivatePickUpButton.hpp"
#include "game/actors/ActvieDogEnable.hpp"
#include "game/actors/Ball_throw.hpp"
#include "game/actors/Bone_collect.hpp"
#include "game/actors/CameraManagerAnim.hpp"
#include "game/actors/Cat_Escaped.hpp"
#include "game/actors/Cat_caught.hpp"
#include "game/actors/Change_parent.hpp"
#include "game/actors/CollisionHandler.hpp"
#include "game/actors/Collison_count.hpp"
#include "game/actors/DeerControllers.hpp"
#include "game/actors/DeerStates.hpp"
#include "game/actors/DestroyPlantTrigger.hpp"
#include "game/actors/Dogrun.hpp"
#include "game/actors/NPCMiniMap.hpp"
#include "game/actors/NPC_enabling.hpp"
#include "game/actors/Patrol.hpp"
#include "game/actors/PickUpObject.hpp"
#include "game/actors/PlantsinHand.hpp"
#include "game/actors/PlayerController.hpp"
#include "game/actors/PlayerEntering_Car.hpp"
#include "game/actors/TrafficScript.hpp"
#include "game/actors/UserRotateTouch.hpp"
#include "game/actors/VaccumOnOff.hpp"
#include "game/actors/WaterTrigger.hpp"
#include "game/actors/controls_switching.hpp"
#include "game/actors/cycle_move.hpp"
#include "game/actors/move_forward.hpp"
#include "game/actors/walk_control.hpp"

namespace brightwood {

void register_actors_types(bw::TypeRegistry& r) {
  // Entries stand in byte order, with capitals before lower case, so a new name has one place and
  // a duplicate would sit beside its twin.
  r.add<Accident_handler>("Accident_handler");
  r.add<ActivatePickUpButton>("ActivatePickUpButton");
  // The string is plain text that the compiler does not compare with the class name. Renaming the
  // class therefore leaves the registered name as it was until the string is changed too.
  r.add<ActvieDogEnable>("ActvieDogEnable");
  r.add<Ball_throw>("Ball_throw");
  r.add<Bone_collect>("Bone_collect");
  r.add<CameraManagerAnim>("CameraManagerAnim");
  r.add<Cat_Escaped>("Cat_Escaped");
  r.add<Cat_caught>("Cat_caught");
  r.add<Change_parent>("Change_parent");
  r.add<CollisionHandler>("CollisionHandler");
  r.add<Collison_count>("Collison_count");
  r.add<DeerControllers>("DeerControllers");
  r.add<DeerStates>("DeerStates");
  r.add<DestroyPlantTrigger>("DestroyPlantTrigger");
  r.add<Dogrun>("Dogrun");
  r.add<NPCMiniMap>("NPCMiniMap");
  r.add<NPC_enabling>("NPC_enabling");
  r.add<Patrol>("Patrol");
  r.add<PickUpObject>("PickUpObject");
  r.add<PlantsinHand>("PlantsinHand");
  r.add<PlayerController>("PlayerController");
  r.add<PlayerEntering_Car>("PlayerEntering_Car");
  r.add<TrafficScript>("TrafficScript");
  r.add<UserRotateTouch>("UserRotateTouch");
  r.add<VaccumOnOff>("VaccumOnOff");
  r.add<WaterTrigger>("WaterTrigger");
  r.add<controls_switching>("controls_switching");
  r.add<cycle_move>("cycle_move");
  // Only the concrete behaviour is added, not the ForwardWalker base it also implements. An
  // interface with a pure virtual method, such as BandageShower, could not be created from a
  // registry anyway.
  r.add<move_forward>("move_forward");
  r.add<walk_control>("walk_control");
}

}  // namespace brightwood
