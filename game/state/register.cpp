#include "game/register.hpp"

namespace brightwood {

void register_state_types(bw::TypeRegistry&) {}

}  // namespace brightwood
