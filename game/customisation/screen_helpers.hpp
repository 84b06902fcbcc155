#pragma once
#include <string>
#include <string_view>

#include "game/kit/kit.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Preferences;
class World;
}  // namespace bw

namespace brightwood::customisation {

// Small steps every customisation screen takes.
bw::Preferences& prefs(const bw::Behaviour& b);
// Gives the shared material `material` another main texture; a warning when either is missing.
void set_texture(const bw::Behaviour& b, std::string_view material, const std::string& texture);
// Asks the advertising controller to show a rewarded advertisement for `listener`.
void show_rewarded(bw::Behaviour& listener);

}  // namespace brightwood::customisation
