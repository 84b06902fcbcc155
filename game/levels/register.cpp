#include "game/register.hpp"

namespace brightwood {

void register_levels_types(bw::TypeRegistry&) {}

}  // namespace brightwood
