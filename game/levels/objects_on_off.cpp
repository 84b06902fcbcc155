/*
 * Answers the player's entry by optionally copying in a template and then switching two lists of
 * objects. It keeps no memory of earlier entries, so with env set each one adds another copy.
 */
#include "game/levels/objects_on_off.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void objects_on_off::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  if (env && hospital) world()->instantiate(*hospital);
  kit::set_all_active(object_on, true);
  // Runs last, so an object in both lists ends up off.
  kit::set_all_active(object_off, false);
}

void objects_on_off::describe(bw::TypeBuilder<objects_on_off>& t) {
  t.field<&objects_on_off::object_on>("object_on", "switched on when the player walks in");
  t.field<&objects_on_off::object_off>("object_off", "switched off when the player walks in");
  t.field<&objects_on_off::env>("env", "also copy in the hospital template");
  t.field<&objects_on_off::hospital>("hospital", "template copied in with env");
}

BW_REGISTER_TYPE(objects_on_off);

}  // namespace brightwood
