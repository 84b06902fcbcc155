/*
 * Counts presses and hides its own object at exactly the third; the count is not reset here
 * afterwards.
 */
#include "game/minigames/item_selection.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void item_selection::counter() {
  count += 1;
  if (count == 3) object()->set_active(false);
}

void item_selection::describe(bw::TypeBuilder<item_selection>& t) { t.handler<&item_selection::counter>("counter"); }

BW_REGISTER_TYPE(item_selection);

}  // namespace brightwood
