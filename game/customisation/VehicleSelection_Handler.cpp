/*
 * Runs the garage: browsing cars, buying them with coins, opening a colour picker and starting the
 * level. shownId is the shared state; it indexes the per-car lists and the ownership and colour
 * keys, and button_state redraws the controls from it. Browsing therefore changes shownId first
 * and refreshes afterwards. Buying goes through the coin bank, and choosing stores the car id that
 * the level reads before the scene is loaded.
 */
#include "game/customisation/VehicleSelection_Handler.hpp"

#include "game/customisation/LoadingScreenHost.hpp"
#include "game/customisation/MyStoreHandler.hpp"
#include "game/customisation/screen_helpers.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {
namespace {

using kit::set_active;

// Looks the bank up on each use and names the requesting call in the warning when there is none.
// Callers must handle null.
MyStoreHandler* bank(const bw::Behaviour& caller, const char* call) {
  MyStoreHandler* b = MyStoreHandler::myStoreInstance.get();
  if (b == nullptr) bw::warn_unanswered(&caller, std::string("MyStoreHandler.myStoreInstance for ") + call);
  return b;
}

}  // namespace

// Sets up the controls and matches the backdrop and sky to the selected first-mode level. With
// nothing stored, level 1 is used and gets the mountains.
void VehicleSelection_Handler::initializeData() {
  button_state();
  selectedLevel_Prefs = customisation::prefs(*this).get_int(Keys::Selected_level_mode1, 1);
  const int l = selectedLevel_Prefs;
  // Levels 6, 7, 9 and 10 get the city; every other number, 8 included, gets the mountains.
  const bool city = l == 6 || l == 7 || l == 9 || l == 10;
  set_active(City, city);
  set_active(mountains, !city);
  if (auto* rs = world()->facility<bw::RenderSettings>()) rs->set_sky_material(city ? citySkybox : MountainSkybox);
}

// Derives the buttons, lock overlay and stats panel from shownId and the stored ownership. Call it
// after each change of shownId, or the controls keep describing the previous car.
void VehicleSelection_Handler::button_state() {
  // Car 0 is the free starter: it is never locked, has no ownership key to look up, and has
  // nothing to its left.
  if (shownId == 0) {
    set_active(leftButton, false);
    set_active(carLocked, false);
    set_active(unlockButton, false);
    set_active(selectButton, true);
  } else {
    set_active(leftButton, true);
  }
  // Hidden on the last car: with 5 cars, shownId 4 gives 4 + 1 = 5.
  set_active(rightButton, shownId + 1 != car_count());
  if (showStats) {
    // All panels are hidden first so that only the shown car's remains; a car without a panel
    // shows none.
    for (const auto& s : vehicleStats) set_active(s, false);
    if (shownId >= 0 && shownId < static_cast<int>(vehicleStats.size())) set_active(vehicleStats[shownId], true);
  }
  if (shownId == 0) return;
  if (customisation::prefs(*this).get_int(Keys::car_owned(shownId), 0) != 0) {
    set_active(carLocked, false);
    set_active(selectButton, true);
    set_active(unlockButton, false);
    return;
  }
  set_active(carLocked, true);
  set_active(unlockButton, true);
  set_active(selectButton, false);
  // The price is filled in only for a locked car. Without a bank, an overlay child or a text on
  // it, the car still shows as locked and the old label stays.
  MyStoreHandler* b = bank(*this, "button state");
  bw::Object* overlay = carLocked.get();
  if (b != nullptr && overlay != nullptr && overlay->child_count() > 0)
    if (auto* price = overlay->child(0)->get<bw::Text>()) price->set_text(std::to_string(b->returnCostOfProduct(shownId)));
}

// Switches the shown car's audio source, not the object that holds it. Cars without an entry or a
// source are silently skipped.
void VehicleSelection_Handler::set_rev(bool on) {
  if (shownId < 0 || shownId >= static_cast<int>(vehicleRev.size())) return;
  if (bw::Object* o = vehicleRev[shownId].get())
    if (auto* source = o->get<bw::AudioSource>()) source->set_enabled(on);
}

void VehicleSelection_Handler::SelectionButtonEvent(std::string temp) {
  kit::click();
  // Must come before shownId changes, because set_rev acts on the shown car; later it would leave
  // the old car's engine on.
  set_rev(false);
  if (temp == "Left") {
    --shownId;
  } else if (temp == "Right") {
    ++shownId;
  } else {
    // An unknown direction moves nothing, so the sound just switched off is switched on again.
    set_rev(true);
    return;
  }
  // The buttons hide at both ends; a press past them stays on the end car.
  shownId = std::clamp(shownId, 0, std::max(car_count() - 1, 0));
  // Needs the clamped index. Pressing Left on car 0 gives -1, which the clamp returns to 0; the
  // inner max keeps the upper bound at 0 when there are no cars.
  button_state();
  if (bw::Object* cam = vehicleSelection_Cam.get()) {
    if (bw::TweenSystem* tw = bw::tweens(*world())) {
      // Only z changes, so the camera slides along one axis. An empty list keeps the current z; a
      // filled one needs an element for every car.
      const bw::Vec3 p = cam->position();
      tw->move(*cam, {p.x, p.y, cameraLookAt_ZAxis.empty() ? p.z : cameraLookAt_ZAxis[shownId]}, 2.0f);
    }
  }
  set_rev(true);
}

// Buys the shown car. Price and balance are read once, and the guard ensures the difference is
// never negative: 500 coins and a price of 300 leave 200, while 200 coins open the dialog and
// change nothing. A car without a price costs the largest int, so it normally ends in the dialog
// too.
void VehicleSelection_Handler::unlockCar() {
  kit::click();
  MyStoreHandler* b = bank(*this, "unlockCar");
  if (b == nullptr) return;
  const int price = b->returnCostOfProduct(shownId);
  const int balance = b->getTotalCoins();
  if (balance < price) {
    set_active(insufficientCoins, true);
    return;
  }
  b->setTotalCoins(balance - price);
  // The same three switches as for an owned car in button_state, set directly because shownId has
  // not changed.
  set_active(carLocked, false);
  set_active(selectButton, true);
  set_active(unlockButton, false);
  // This flag is what button_state and selectCurrentCar read later; without it the car would be
  // locked again at the next refresh.
  customisation::prefs(*this).set_int(Keys::car_owned(shownId), 1);
}

// Works in two presses. The first opens the colour picker and stores the car's colour flag; the
// next finds the flag set, stores the car and starts the level. As the flag is a preference, a car
// that has been through the picker starts on the first press in later visits.
void VehicleSelection_Handler::selectCurrentCar() {
  bw::Preferences& p = customisation::prefs(*this);
  // Only an owned car drives; the choose button is hidden on the others anyway.
  if (shownId != 0 && p.get_int(Keys::car_owned(shownId), 0) == 0) return;
  if (p.get_int(Keys::car_color(shownId), 0) == 1) {
    kit::click();
    p.set_int(Keys::SelectedCar, shownId);
    // Hiding the button keeps a further press from starting a second sequence during the wait.
    set_active(selectButton, false);
    start_sequence(start_game());
    return;
  }
  inColorPicker = true;
  set_active(leftButton, false);
  set_active(rightButton, false);
  set_active(videoCoins, false);
  set_active(coinBar, false);
  // Stays available beside the picker, as it is the button that confirms the colour and starts the
  // game.
  set_active(selectButton, true);
  if (shownId >= 0 && shownId < static_cast<int>(colorPicker.size())) set_active(colorPicker[shownId], true);
  p.set_int(Keys::car_color(shownId), 1);
}

// Runs as a coroutine, so the garage stays live during the wait. The loading screen is requested
// before the scene load; if no host is set, a warning is given and the level loads all the same.
bw::Sequence VehicleSelection_Handler::start_game() {
  co_await bw::wait(2.0);
  if (LoadingScreenHost* menu = LoadingScreenHost::current()) {
    menu->show_loading_screen();
  } else {
    bw::warn_unanswered(this, "LoadingScreenHost.host.show_loading_screen");
  }
  world()->load_scene(scenes::gameplay);
}

void VehicleSelection_Handler::openStore() {
  kit::click();
  set_active(insufficientCoins, false);
}

void VehicleSelection_Handler::notOpenStore() {
  kit::click();
  set_active(insufficientCoins, false);
}

void VehicleSelection_Handler::backVehicleSelection() {
  kit::click();
  set_active(vehicleSelectionObject, false);
}

// selectedLevel_Prefs and inColorPicker are not described here, since the code sets them while
// running.
void VehicleSelection_Handler::describe(bw::TypeBuilder<VehicleSelection_Handler>& t) {
  using V = VehicleSelection_Handler;
  t.field<&V::shownId>("shownId", "the car shown, from 0")
      .field<&V::cameraLookAt_ZAxis>("cameraLookAt_ZAxis", "per car, the z the garage camera slides to")
      .field<&V::vehicleSelection_Cam>("vehicleSelection_Cam", "the garage camera")
      .field<&V::leftButton>("leftButton", "browse left")
      .field<&V::rightButton>("rightButton", "browse right")
      .field<&V::selectButton>("selectButton", "choose")
      .field<&V::unlockButton>("unlockButton", "buy")
      .field<&V::carLocked>("carLocked", "overlay of a car not owned; its first child shows the price")
      .field<&V::insufficientCoins>("insufficientCoins", "the not-enough-coins dialog")
      .field<&V::videoCoins>("videoCoins", "the watch-video-for-coins button")
      .field<&V::coinBar>("coinBar", "the coin display")
      .field<&V::vehicleSelectionObject>("vehicleSelectionObject", "the whole garage")
      .field<&V::showStats>("showStats", "show the stats panels")
      .field<&V::vehicleStats>("vehicleStats", "per car, its stats panel")
      .field<&V::colorPicker>("colorPicker", "per car, its colour picker")
      .field<&V::vehicleRev>("vehicleRev", "per car, the object with its engine-rev audio source")
      .field<&V::City>("City", "the city backdrop")
      .field<&V::mountains>("mountains", "the mountain backdrop")
      .field<&V::citySkybox>("citySkybox", "sky material of the city")
      .field<&V::MountainSkybox>("MountainSkybox", "sky material of the mountains")
      .handler<&V::initializeData>("initializeData")
      .handler<&V::SelectionButtonEvent>("SelectionButtonEvent")
      .handler<&V::unlockCar>("unlockCar")
      .handler<&V::selectCurrentCar>("selectCurrentCar")
      .handler<&V::openStore>("openStore")
      .handler<&V::notOpenStore>("notOpenStore")
      .handler<&V::backVehicleSelection>("backVehicleSelection");
}

BW_REGISTER_TYPE(VehicleSelection_Handler);

}  // namespace brightwood
