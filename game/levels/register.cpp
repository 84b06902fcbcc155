/*
 * Enters the level behaviours in the type registry, each under a text name equal to its class
 * name. The single function here holds no state and takes its registry from the caller. A class
 * needs two things to appear: its header among the includes, since add names the class itself, and
 * a line in the function.
 */
#include "game/register.hpp"

#include "game/levels/Auto_hide.hpp"
#include "game/levels/AutomaticDoorOpen.hpp"
#include "game/levels/CheckPointIsActive.hpp"
#include "game/levels/DestroyMe.hpp"
#include "game/levels/DisableParticle.hpp"
#include "game/levels/Hint.hpp"
#include "game/levels/HomeWorkHandler.hpp"
#include "game/levels/Level1_Dad_Handler.hpp"
#include "game/levels/Level2_Dad_Handler.hpp"
#include "game/levels/Level3_Dad_Handler.hpp"
#include "game/levels/Level4_Dad_Handler.hpp"
#include "game/levels/Level5_Dad_Handler.hpp"
#include "game/levels/LevelCompletehandler.hpp"
#include "game/levels/LevelHandler.hpp"
#include "game/levels/LevelTaskHandler.hpp"
#include "game/levels/Level_Model.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/Level_Model_Mode1.hpp"
#include "game/levels/MomTask.hpp"
#include "game/levels/MomTask1.hpp"
#include "game/levels/MomTask2.hpp"
#include "game/levels/MomTask3.hpp"
#include "game/levels/ObjectType.hpp"
#include "game/levels/Objective.hpp"
#include "game/levels/OnCheckPoints.hpp"
#include "game/levels/Paneloff.hpp"
#include "game/levels/Race_Complete.hpp"
#include "game/levels/TimeScript.hpp"
#include "game/levels/TimeScript_cat.hpp"
#include "game/levels/checkPointIActive.hpp"
#include "game/levels/checkPointManger.hpp"
#include "game/levels/dust_enabler.hpp"
#include "game/levels/entering_trigger.hpp"
#include "game/levels/exit_trigger.hpp"
#include "game/levels/fan_rotation.hpp"
#include "game/levels/level_model1.hpp"
#include "game/levels/objects_on_off.hpp"
#include "game/levels/partical.hpp"
#include "game/levels/shutterup.hpp"
#include "game/levels/stay_trigger.hpp"
#include "game/levels/stopTrigger.hpp"
#include "game/levels/water_offset.hpp"

namespace brightwood {

// The lists of includes and add calls run in the same order, plain character order with capitals
// before small letters and digits before letters, so a class present in one list and absent from
// the other is easy to spot. Task_Model has no line because it is a plain record with its own
// field traits, not a behaviour.
void register_levels_types(bw::TypeRegistry& r) {
  r.add<Auto_hide>("Auto_hide");
  r.add<AutomaticDoorOpen>("AutomaticDoorOpen");
  // Not the same class as checkPointIActive further down; the two names differ in the first letter
  // and in "Is" against "I", so check which one a scene means before editing either line.
  r.add<CheckPointIsActive>("CheckPointIsActive");
  r.add<DestroyMe>("DestroyMe");
  r.add<DisableParticle>("DisableParticle");
  r.add<Hint>("Hint");
  r.add<HomeWorkHandler>("HomeWorkHandler");
  r.add<Level1_Dad_Handler>("Level1_Dad_Handler");
  r.add<Level2_Dad_Handler>("Level2_Dad_Handler");
  r.add<Level3_Dad_Handler>("Level3_Dad_Handler");
  r.add<Level4_Dad_Handler>("Level4_Dad_Handler");
  r.add<Level5_Dad_Handler>("Level5_Dad_Handler");
  r.add<LevelCompletehandler>("LevelCompletehandler");
  r.add<LevelHandler>("LevelHandler");
  r.add<LevelTaskHandler>("LevelTaskHandler");
  r.add<Level_Model>("Level_Model");
  r.add<Level_Model_Destruction>("Level_Model_Destruction");
  r.add<Level_Model_Mode1>("Level_Model_Mode1");
  r.add<MomTask>("MomTask");
  r.add<MomTask1>("MomTask1");
  r.add<MomTask2>("MomTask2");
  r.add<MomTask3>("MomTask3");
  r.add<ObjectType>("ObjectType");
  r.add<Objective>("Objective");
  r.add<OnCheckPoints>("OnCheckPoints");
  r.add<Paneloff>("Paneloff");
  r.add<Race_Complete>("Race_Complete");
  r.add<TimeScript>("TimeScript");
  r.add<TimeScript_cat>("TimeScript_cat");
  // From here on the names begin with a small letter. The spelling is kept exactly as in the
  // class, since the string and the template argument are separate and the compiler does not
  // compare them.
  r.add<checkPointIActive>("checkPointIActive");
  r.add<checkPointManger>("checkPointManger");
  r.add<dust_enabler>("dust_enabler");
  r.add<entering_trigger>("entering_trigger");
  r.add<exit_trigger>("exit_trigger");
  r.add<fan_rotation>("fan_rotation");
  r.add<level_model1>("level_model1");
  r.add<objects_on_off>("objects_on_off");
  r.add<partical>("partical");
  r.add<shutterup>("shutterup");
  // stay_trigger and stopTrigger describe no fields, yet still need their lines to be known by
  // name.
  r.add<stay_trigger>("stay_trigger");
  r.add<stopTrigger>("stopTrigger");
  r.add<water_offset>("water_offset");
}

}  // namespace brightwood
