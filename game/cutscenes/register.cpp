#include "game/register.hpp"

namespace brightwood {

void register_cutscenes_types(bw::TypeRegistry&) {}

}  // namespace brightwood
