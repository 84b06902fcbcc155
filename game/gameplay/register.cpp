#include "game/register.hpp"

namespace brightwood {

void register_gameplay_types(bw::TypeRegistry&) {}

}  // namespace brightwood
