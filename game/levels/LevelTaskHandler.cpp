/*
 * Runs one link in a chain of parking spots and waypoints, driven by trigger contacts. A car
 * contact starts a self-renewing fill sequence on the controller's shared ring, while a player on
 * foot finishes the link at once. inParkingSpot and levelCompleted are the state all running
 * sequences look at, so changing them steers loops that are already under way. A finished link
 * switches the next objects on, or on the final spot hands over to the completion sequence.
 */
#include "game/levels/LevelTaskHandler.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/Level_Model.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/level_common.hpp"
#include "platform/core/log.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"

namespace brightwood {
namespace {

bool root_is_car(const bw::Contact& c) {
  bw::Object* root = c.root();
  return root != nullptr && root->get<bw::CarController>() != nullptr;
}

}  // namespace

void LevelTaskHandler::start() {
  // The ring belongs to the controller; without one both references stay empty, fill() reads 0 and
  // the setters do nothing.
  if (Gameplay_Script_Handler* g = controller(*this, "parking ring")) {
    imageParent = g->imageParent;
    imageFiller = g->imageFiller;
  }
}

float LevelTaskHandler::fill() const { return imageFiller ? imageFiller->fill_amount() : 0.0f; }
void LevelTaskHandler::set_fill(float f) const {
  if (bw::Image* i = imageFiller.get()) i->set_fill_amount(f);
}

void LevelTaskHandler::show_bar(bool on) const {
  if (bw::Image* i = imageParent.get()) i->object()->set_active(on);
  if (bw::Image* i = imageFiller.get()) i->object()->set_active(on);
}

void LevelTaskHandler::move_chain_on() const {
  kit::set_active(spawnNextTrigger, true);
  kit::set_active(NextobjEnable, true);
  kit::set_active(PreviousDisable, false);
}

void LevelTaskHandler::on_trigger_enter(const bw::Contact& other) {
  if (other.object == nullptr) return;
  // The controller component may sit on the root or on the touching object itself, so both are
  // tried before the contact is treated as a walker.
  if (root_is_car(other) || other.object->get<bw::CarController>() != nullptr) {
    car_entered();
    return;
  }
  if (!kit::is_player(other)) return;
  levels::switch_off_volumes(object());
  if (levels::mode_active(2)) {
    if (Level_Model_Destruction* m =
            kit::find(*this, Level_Model_Destruction::instance, "Level_Model_Destruction.instance.ShowSecondaryObjective"))
      m->ShowSecondaryObjective();
  }
  // On the final spot a walker moves nothing on: the object stays active, and only a full ring
  // completes the level.
  if (!finalSpot) {
    object()->set_active(false);
    move_chain_on();
  }
}

void LevelTaskHandler::car_entered() {
  inParkingSpot = true;
  show_bar(true);
  // The body comes from the controller's playerCar, not from the contact. Being kinematic, it is
  // no longer pushed by forces while the ring fills.
  if (Gameplay_Script_Handler* g = controller(*this, "parking"))
    if (bw::Object* car = g->playerCar.get())
      if (auto* body = car->get<bw::Rigidbody>()) body->set_kinematic(true);
  start_sequence(fill_pass());
}

void LevelTaskHandler::on_trigger_exit(const bw::Contact& other) {
  if (other.object == nullptr || !root_is_car(other)) return;
  // Clearing this ends the loops: a pass that begins with it false neither fills nor starts
  // another.
  inParkingSpot = false;
  set_fill(0);
  show_bar(false);
}

// Each pass adds one step, waits, starts its successor and then checks for a full ring itself.
// With a single loop an empty ring takes about 1 / 0.005 = 200 steps, so at least 2 s.
bw::Sequence LevelTaskHandler::fill_pass() {
  if (fill() < 1.0f && inParkingSpot && !levelCompleted) {
    set_fill(fill() + 0.005f);
    co_await bw::wait(0.01);
    start_sequence(fill_pass());
  }
  // All conditions are read again, because during the wait the car may have left or another loop
  // may have finished the spot.
  if (fill() == 1.0f && inParkingSpot && !levelCompleted) {
    set_fill(0);
    show_bar(false);
    if (finalSpot) {
      start_sequence(completion());
    } else {
      move_chain_on();
      object()->set_active(false);
    }
  } else if (inParkingSpot) {
    if (!levelCompleted) {
      co_await bw::next_frame();
    } else if (finalSpot) {
      show_bar(false);
      // Several loops get here after the final fill; the level shows its next objective once.
      if (levels::mode_active(2) && !final_objective_shown_) {
        final_objective_shown_ = true;
        if (Level_Model* m = Level_Model::instance.get()) m->ShowSecondaryObjective();
      }
    }
  }
}

bw::Sequence LevelTaskHandler::completion() {
  // Set before the wait, so that passes waking during the 2 s neither fill the ring nor start a
  // second completion.
  levelCompleted = true;
  Gameplay_Script_Handler* g = controller(*this, "parking completion");
  if (g != nullptr) g->hide_all_game_play_buttons();
  co_await bw::wait(2);
  // The controller is looked up afresh, since the pointer taken before the wait may no longer be
  // valid.
  if (Gameplay_Script_Handler* again = Gameplay_Script_Handler::gsh.get()) again->level_complete_dailoug(1);
}

void LevelTaskHandler::describe(bw::TypeBuilder<LevelTaskHandler>& t) {
  using L = LevelTaskHandler;
  t.field<&L::finalSpot>("finalSpot", "filling this spot with the car completes the level");
  t.field<&L::spawnNextTrigger>("spawnNextTrigger", "next spot, switched on when this one is done (optional)");
  t.field<&L::NextobjEnable>("NextobjEnable", "switched on when this one is done (optional)");
  t.field<&L::PreviousDisable>("PreviousDisable", "switched off when this one is done (optional)");
}

BW_REGISTER_TYPE(LevelTaskHandler);

}  // namespace brightwood
