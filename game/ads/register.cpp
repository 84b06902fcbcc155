/*
 * Adds the advertising controller to the type registry as "AdsController".
 */
#include "game/register.hpp"

#include "game/ads/AdsController.hpp"

namespace brightwood {

void register_ads_types(bw::TypeRegistry& r) { r.add<AdsController>("AdsController"); }

}  // namespace brightwood
