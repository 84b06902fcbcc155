#include "game/register.hpp"

namespace brightwood {

void register_frontend_types(bw::TypeRegistry&) {}

}  // namespace brightwood
