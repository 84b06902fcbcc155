#include "game/register.hpp"

namespace brightwood {

void register_ads_types(bw::TypeRegistry&) {}

}  // namespace brightwood
