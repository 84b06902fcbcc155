#pragma once
#include "platform/ui/way_out_rules.hpp"

namespace brightwood {

// The gameplay scene's screens as the way-out check knows them: the pause dialog opened by the
// back key with Resume and Home, the revive offer and the rate dialog, the level-end panels.
const bw::WayOutRules& way_out_rules();

}  // namespace brightwood
