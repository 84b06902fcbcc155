#include "game/register.hpp"

namespace brightwood {

void register_minigames_types(bw::TypeRegistry&) {}

}  // namespace brightwood
