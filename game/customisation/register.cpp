/*
 * Enters the eleven customisation behaviours in the type registry, each under a string equal to
 * its class name.
 */
#include "game/register.hpp"

#include "game/customisation/CarPaint.hpp"
#include "game/customisation/ChosenCar.hpp"
#include "game/customisation/CoinBalance.hpp"
#include "game/customisation/Dress_selection.hpp"
#include "game/customisation/Glasses_list.hpp"
#include "game/customisation/Hats_list.hpp"
#include "game/customisation/MyStoreHandler.hpp"
#include "game/customisation/VehicleSelection_Handler.hpp"
#include "game/customisation/changeclothes.hpp"
#include "game/customisation/characterSelectionDad.hpp"
#include "game/customisation/dog_selection.hpp"

namespace brightwood {

// The string, not the C++ name, is the key handed to the registry. Renaming a class leaves its
// string as it was, and changing a string changes the name under which the type is registered.
void register_customisation_types(bw::TypeRegistry& r) {
  r.add<characterSelectionDad>("characterSelectionDad");
  r.add<Hats_list>("Hats_list");
  r.add<Glasses_list>("Glasses_list");
  r.add<dog_selection>("dog_selection");
  r.add<Dress_selection>("Dress_selection");
  r.add<changeclothes>("changeclothes");
  r.add<VehicleSelection_Handler>("VehicleSelection_Handler");
  r.add<MyStoreHandler>("MyStoreHandler");
  r.add<CarPaint>("CarPaint");
  r.add<ChosenCar>("ChosenCar");
  r.add<CoinBalance>("CoinBalance");
}

}  // namespace brightwood
