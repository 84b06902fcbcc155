#include "game/register.hpp"

namespace brightwood {

void register_actors_types(bw::TypeRegistry&) {}

}  // namespace brightwood
