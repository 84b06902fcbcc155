/*
 * Logs the holder's path for each marker passed, and registers NextCheckpoint as a handler under
 * its own name.
 */
#include "game/levels/checkPointManger.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void checkPointManger::NextCheckpoint() { bw::log_debug("'", object()->path(), "': checkpoint passed"); }

void checkPointManger::describe(bw::TypeBuilder<checkPointManger>& t) {
  t.handler<&checkPointManger::NextCheckpoint>("NextCheckpoint");
}

BW_REGISTER_TYPE(checkPointManger);

}  // namespace brightwood
