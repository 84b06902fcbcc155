/*
 * Sets a level up for shooting, walking or driving, moves the matching player to the start and
 * keeps the number of targets left. awake() does this on creation, and SwitchEngine() repeats the
 * walking or driving part on request. StartTransform() runs a timed sequence that removes the
 * mother on foot, works through the rig's children by index and ends with a playable copy of the
 * fighting form; the gameplay buttons are hidden meanwhile.
 */
#include "game/levels/LevelHandler.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {
namespace {

bw::Object* child_of(bw::Object* o, std::size_t i) { return o != nullptr ? o->child(i) : nullptr; }

}  // namespace

void LevelHandler::person_setup() {
  // Her parent, the rig, is what gets switched on here. After the transformation she is gone and
  // this step is skipped.
  if (SimpleMom && SimpleMom->parent() != nullptr) SimpleMom->parent()->set_active(true);
  kit::set_active(MomControls, true);
  kit::set_active(vehicleControls, false);
  // Each walking set-up starts the count afresh, so a call through SwitchEngine() drops the kills
  // made so far.
  RemainingTargets = TotalTargets;
  levels::move_to(SimpleMom.get(), Player.get());
}

void LevelHandler::vehicle_setup() {
  // The car inside the rig is moved, not the rig itself, and before the rig is switched on.
  levels::move_to(child_of(policeVehicle.get(), 0), Player.get());
  kit::set_active(policeVehicle, true);
  kit::set_active(vehicleControls, true);
}

void LevelHandler::awake() {
  // The order settles levels with more than one flag set: shooting comes first, then walking, then
  // driving.
  if (shootingLevel) {
    kit::set_active(FPSControls, true);
    RemainingTargets = TotalTargets;
    levels::move_to(FPSPlayer.get(), Player.get());
  } else if (personLevel) {
    person_setup();
  } else if (vehicleLevel) {
    kit::set_active(MomControls, false);
    vehicle_setup();
  }
}

void LevelHandler::on_enable() {
  // awake() has already moved the first-person player to the start, so it is switched on in the
  // right place.
  if (shootingLevel) kit::set_active(FPSPlayer, true);
}

void LevelHandler::SwitchEngine() {
  // shootingLevel is not looked at here; a level with only that flag set has nothing to switch.
  if (personLevel) {
    person_setup();
    kit::set_active(policeVehicle, false);
  } else if (vehicleLevel) {
    vehicle_setup();
  }
}

void LevelHandler::EnemyKilled() { --RemainingTargets; }

void LevelHandler::StartTransform() { start_sequence(transform()); }

bw::Sequence LevelHandler::transform() {
  bw::Object* mom = SimpleMom.get();
  bw::Object* rig = mom != nullptr ? mom->parent() : nullptr;
  // Once she has transformed there is no mother on foot left: a second call would hide the
  // buttons for good, so it does nothing.
  if (mom == nullptr || rig == nullptr) co_return;
  if (Gameplay_Script_Handler* g = controller(*this, "StartTransform")) g->hide_all_game_play_buttons();
  // The sequence outlives this frame and the rig may be destroyed during a wait, so it is held by
  // reference and tested again after each wait that is followed by its use.
  bw::Ref<bw::Object> rig_ref(rig);
  if (bw::Object* fighter = FighterMom.get()) {
    // The hidden form is placed 0.3 above the mother while she still exists; the copy made later
    // takes its position from here.
    fighter->set_position(mom->position() + bw::Vec3(0, 0.3f, 0));
    fighter->set_rotation(mom->rotation());
  }
  if (bw::Object* third = rig->child(2)) {
    levels::move_to(third, mom);
    third->set_active(true);
  }
  // This is the last use of mom: the fighting form and the rig's child 2 have taken over her
  // position and rotation.
  world()->destroy(mom);
  co_await bw::wait(1);
  if (!rig_ref) co_return;
  // The two children of the rig's child 1 come on one after the other, at 1 s and 2 s.
  if (bw::Object* c = child_of(rig_ref->child(1), 0)) c->set_active(true);
  co_await bw::wait(1);
  if (!rig_ref) co_return;
  if (bw::Object* c = child_of(rig_ref->child(1), 1)) c->set_active(true);
  co_await bw::wait(1.5);
  if (!rig_ref) co_return;
  // Until the copy exists the camera follows the hidden form, which already stands where the
  // mother was. This lasts for the 0.1 s wait below.
  if (bw::Object* cam = rig_ref->child(0))
    if (auto* follow = cam->get<bw::ThirdPersonCamera>()) follow->target = FighterMom;
  co_await bw::wait(0.1);
  if (!rig_ref) co_return;
  // Child 1 has done its part. Removing it does not shift the camera, which is child 0 and is
  // looked up again below.
  if (bw::Object* second = rig_ref->child(1)) world()->destroy(second);
  // FighterMom is the fighting form kept hidden in the level; the copy made here is the one who
  // plays, so it is switched on and the rig's camera follows it rather than the hidden form.
  if (bw::Object* fighter = FighterMom.get()) {
    bw::Object* copy = world()->instantiate(*fighter, rig_ref.get());
    // The copy is put under the rig, so its place is set from the hidden form explicitly.
    copy->set_position(fighter->position());
    copy->set_rotation(fighter->rotation());
    copy->set_active(true);
    if (bw::Object* cam = rig_ref->child(0))
      if (auto* follow = cam->get<bw::ThirdPersonCamera>()) follow->target = copy;
  }
  co_await bw::wait(0.2);
  // The buttons come back 3.8 s after the start (1 + 1 + 1.5 + 0.1 + 0.2), and the fight buttons
  // are switched on after them.
  if (Gameplay_Script_Handler* g = controller(*this, "StartTransform")) g->show_all_game_play_buttons();
  DisplayFightButton();
}

void LevelHandler::DisplayFightButton() {
  // The fight buttons are found by position, so reordering the children of the on-foot controls
  // would switch on others; a missing one is skipped.
  bw::Object* buttons = child_of(MomControls.get(), 0);
  if (bw::Object* c = child_of(buttons, 2)) c->set_active(true);
  if (bw::Object* c = child_of(buttons, 3)) c->set_active(true);
}

void LevelHandler::describe(bw::TypeBuilder<LevelHandler>& t) {
  using L = LevelHandler;
  t.field<&L::personLevel>("personLevel", "played on foot");
  t.field<&L::vehicleLevel>("vehicleLevel", "played in the police vehicle");
  t.field<&L::shootingLevel>("shootingLevel", "played first-person as a shooter (wins over the others)");
  t.field<&L::Player>("Player", "start position and rotation of the player");
  t.field<&L::SimpleMom>("SimpleMom", "the mother on foot; her parent is the player rig");
  t.field<&L::FighterMom>("FighterMom",
                          "the mother's fighting form, kept hidden; the transformation places it and plays a copy under the rig");
  t.field<&L::MomControls>("MomControls", "on-foot controls; child 0 holds the fight buttons as children 2 and 3");
  t.field<&L::vehicleControls>("vehicleControls", "driving controls");
  t.field<&L::FPSControls>("FPSControls", "first-person controls");
  t.field<&L::policeVehicle>("policeVehicle", "the vehicle rig; child 0 is the car");
  t.field<&L::FPSPlayer>("FPSPlayer", "first-person player");
  t.field<&L::TotalTargets>("TotalTargets", "targets of the level");
  t.handler<&L::SwitchEngine>("SwitchEngine");
  t.handler<&L::StartTransform>("StartTransform");
  t.handler<&L::EnemyKilled>("EnemyKilled");
  t.handler<&L::DisplayFightButton>("DisplayFightButton");
  t.handler<&L::ShowTransformationbutton>("ShowTransformationbutton");
  t.handler<&L::InnocentDied>("InnocentDied");
  t.handler<&L::DisableFightButton>("DisableFightButton");
}

BW_REGISTER_TYPE(LevelHandler);

}  // namespace brightwood
