/*
 * Opens an aisle's panel when the player enters its trigger and, while the player stays inside,
 * closes it and enables the next trigger once done() holds.
 */
#include "game/minigames/ShoppingAisle.hpp"

#include "game/minigames/minigame_util.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace brightwood {

using kit::set_active;

void ShoppingAisle::on_trigger_enter(const bw::Contact& c) {
  if (!c.compare_tag("Player")) return;
  set_active(item_panel(), true);
  set_active(ShoppingScroll, true);
  set_active(BucketSet, true);
}

// An unset item counts as taken, so an aisle with one item needs only that one.
bool ShoppingAisle::done() const { return !minigame::is_active(item1) && !minigame::is_active(item2); }

void ShoppingAisle::on_trigger_stay(const bw::Contact& c) {
  if (!c.compare_tag("Player") || !done()) return;
  set_active(item_panel(), false);
  set_active(ShoppingScroll, false);
  set_active(BucketSet, false);
  if (auto* mesh = object()->get<bw::MeshRenderer>()) mesh->set_enabled(false);
  set_active(FP, false);
  set_active(NextTrigger, true);
}

}  // namespace brightwood
