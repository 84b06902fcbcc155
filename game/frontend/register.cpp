/*
 * Adds the splash, consent, ads start-up and menu behaviours to a type registry.
 */
#include "game/register.hpp"

#include "game/frontend/ConsentScript.hpp"
#include "game/frontend/Menus_Script_Handler.hpp"
#include "game/frontend/QuitGame.hpp"
#include "game/frontend/ScreenSwitch.hpp"
#include "game/frontend/SettingsScreen.hpp"
#include "game/frontend/SplashVideo.hpp"
#include "game/frontend/initialize_sdk.hpp"

namespace brightwood {

// Class and name are given separately, so renaming a class does not change the string it is
// registered under.
void register_frontend_types(bw::TypeRegistry& r) {
  r.add<SplashVideo>("SplashVideo");
  r.add<ConsentScript>("ConsentScript");
  r.add<initialize_sdk>("initialize_sdk");
  r.add<Menus_Script_Handler>("Menus_Script_Handler");
  r.add<ScreenSwitch>("ScreenSwitch");
  r.add<QuitGame>("QuitGame");
  r.add<SettingsScreen>("SettingsScreen");
}

}  // namespace brightwood
