#include "game/actors/PlayerEntering_Car.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void PlayerEntering_Car::on_trigger_enter(const bw::Contact& c) {
  if (!kit::is_player(c)) return;
  // A car already driven has nothing to hand over: the parked car's own zone rides along with
  // it, and a walker it passes (the mother by the lorry) would black the screen out mid-drive.
  if (enableCarControls)
    if (Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get())
      if (bw::Object* car = g->playerCar.get())
        if (const auto* cc = car->get<bw::CarController>(); cc != nullptr && cc->canControl && car->active_in_hierarchy()) return;
  actors::switch_collider<bw::BoxCollider>(object(), false);
  // On the controller: this zone switches itself off when it hands over the car, which would end
  // a fade of its own half way, black.
  if (Gameplay_Script_Handler* g = controller(*this, "fade_to_black")) g->fade_to_black();
  if (enableCarControls)
    start_sequence(carSequence());
  else if (enableThirdPersonControl)
    start_sequence(onFootSequence());
}

bw::Sequence PlayerEntering_Car::carSequence() {
  co_await bw::wait(2);
  Gameplay_Script_Handler* g = controller(*this, "loadCarControls");
  if (g == nullptr) co_return;
  const int L = g->selectedLevel_Prefs_mode1;
  using kit::set_active;
  if (L == 1 || L == 10) {
    set_active(g->vehicleCam, true);
    set_active(g->gp_2, true);
    set_active(g->thirdPersonPlayerCam, false);
    set_active(L == 1 ? g->thirdPersonPlayer_father : g->thirdPersonPlayer_Mother, false);
  }
  if (bw::Object* car = g->playerCar.get())
    if (auto* cc = car->get<bw::CarController>()) cc->canControl = true;
  if (L == 6) {
    set_active(g->vehicleCam, false);
    set_active(g->thirdPersonPlayerCam, false);
    set_active(g->thirdPersonPlayer_father, false);
  } else {
    set_active(g->vehicleCam, true);
    set_active(g->thirdPersonPlayerCam, false);
    set_active(g->thirdPersonPlayer_Mother, false);
  }
  set_active(g->playerCarEnter, false);
  g->enableLevelCompleteTrigger();
  g->loadCarControls();
}

bw::Sequence PlayerEntering_Car::onFootSequence() {
  co_await bw::wait(2);
  if (Gameplay_Script_Handler* g = controller(*this, "loadThirdPersonControls")) g->loadThirdPersonControls();
}

void PlayerEntering_Car::describe(bw::TypeBuilder<PlayerEntering_Car>& t) {
  t.field<&PlayerEntering_Car::enableCarControls>("enableCarControls", "hand the player the car");
  t.field<&PlayerEntering_Car::enableThirdPersonControl>("enableThirdPersonControl", "hand the player the walking controls");
}

BW_REGISTER_TYPE(PlayerEntering_Car);

}  // namespace brightwood
