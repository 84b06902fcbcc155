#pragma once
#include <string>

#include "platform/ui/way_out_rules.hpp"

namespace bw {

class Harness;

// Checks the rules in the harness's present state; empty when they hold, else what traps the
// player. The pause probe runs two very short frames (the back key, the press on Resume), so a
// run that checks after every step ends as it would have without the checks.
std::string check_way_out(Harness& h, const WayOutRules& rules);

// Whether a level is in play by the rules (no modal shown, `in_play` shown).
bool level_in_play(const Harness& h, const WayOutRules& rules);

}  // namespace bw
