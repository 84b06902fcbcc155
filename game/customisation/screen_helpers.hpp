#pragma once
#include <string>
#include <string_view>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Preferences;
class World;
}  // namespace bw

namespace brightwood::customisation {

// Small steps every customisation screen takes.
void set_active(const bw::Ref<bw::Object>& o, bool active);
// The button click, when the sound manager is there.
void click();
bw::Preferences& prefs(const bw::Behaviour& b);
// Gives the shared material `material` another main texture; a warning when either is missing.
void set_texture(const bw::Behaviour& b, std::string_view material, const std::string& texture);
// Asks the advertising controller to show a rewarded advertisement for `listener`.
void show_rewarded(bw::Behaviour& listener, std::string_view call);

}  // namespace brightwood::customisation
