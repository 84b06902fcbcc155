#include "game/register.hpp"

namespace brightwood {

void register_customisation_types(bw::TypeRegistry&) {}

}  // namespace brightwood
