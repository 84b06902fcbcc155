/*
 * On a button press, plays an optional click and then switches two lists of objects, one off and
 * the other on. The lists and the sound flag are set as described fields.
 */
#include "game/frontend/ScreenSwitch.hpp"

#include "game/kit/kit.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void ScreenSwitch::Switch() {
  if (click_sound) kit::click();
  // Hide first, so an object named in both lists ends up shown.
  for (const auto& o : hide)
    if (o) o->set_active(false);
  // Empty references are skipped, so one missing object does not stop the rest.
  for (const auto& o : show)
    if (o) o->set_active(true);
}

void ScreenSwitch::describe(bw::TypeBuilder<ScreenSwitch>& t) {
  t.field<&ScreenSwitch::show>("show", "objects activated by Switch")
      .field<&ScreenSwitch::hide>("hide", "objects deactivated by Switch")
      .field<&ScreenSwitch::click_sound>("click_sound", "play the button click first")
      .handler<&ScreenSwitch::Switch>("Switch");
}

BW_REGISTER_TYPE(ScreenSwitch);

}  // namespace brightwood
