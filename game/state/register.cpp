#include "game/register.hpp"

#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"

namespace brightwood {

// Game state is static fields and key names only: no behaviour types.
void register_state_types(bw::TypeRegistry&) {}

}  // namespace brightwood
