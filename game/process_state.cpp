#include "game/process_state.hpp"

#include "game/actors/CameraManagerAnim.hpp"
#include "game/actors/Patrol.hpp"
#include "game/actors/PlayerController.hpp"
#include "game/ads/AdsController.hpp"
#include "game/audio/SoundManager_Script.hpp"
#include "game/customisation/Dress_selection.hpp"
#include "game/customisation/Glasses_list.hpp"
#include "game/customisation/Hats_list.hpp"
#include "game/customisation/LoadingScreenHost.hpp"
#include "game/customisation/MyStoreHandler.hpp"
#include "game/customisation/characterSelectionDad.hpp"
#include "game/cutscenes/cutscene_listeners.hpp"
#include "game/frontend/Menus_Script_Handler.hpp"
#include "game/gameplay/EventManager.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/gameplay/Health_Handler.hpp"
#include "game/gameplay/level_door.hpp"
#include "game/levels/Level_Model.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/Level_Model_Mode1.hpp"
#include "game/levels/level_model1.hpp"
#include "game/state/GameConstants.hpp"

namespace brightwood {

// A new static (a `static inline` instance, flag or list that outlives a scene) is reset here, in
// its area's block, to what the program starts with; include its header above. A Ref resets to
// empty; its target may still be alive in a world the caller is about to drop.
void reset_process_state() {
  // state
  GameConstants::clear();
  // ads
  AdsController::AdUtility.reset();
  AdsController::isInitialized = false;
  // audio
  SoundManager_Script::_instance.reset();
  // frontend
  Menus_Script_Handler::msh.reset();
  // gameplay
  Gameplay_Script_Handler::gsh.reset();
  Health_Handler::instance.reset();
  EventManager::onObjectiveInitialized.clear();
  EventManager::onLevelCompleted.clear();
  // levels
  Level_Model::instance.reset();
  Level_Model_Mode1::instance.reset();
  level_model1::instance_level_model.reset();
  Level_Model_Destruction::instance.reset();
  LevelDoor::skippable.reset();
  LevelFailSource::isFailed = false;  // Patrol::isFailed too
  // actors
  PlayerController::pc.reset();
  Patrol::ptrl.reset();
  CameraManagerAnim::singelton.reset();
  // customisation
  characterSelectionDad::Dsg.reset();
  Dress_selection::dsh.reset();
  Hats_list::instance.reset();
  Glasses_list::instance.reset();
  MyStoreHandler::myStoreInstance.reset();
  LoadingScreenHost::host.reset();
  // cutscenes
  LevelTaskListener::current.reset();
}

}  // namespace brightwood
