/*
 * Gives the customisation screens shared access to the preferences, the materials and the rewarded
 * advertisements. Each helper starts from the calling behaviour, whose world supplies the
 * facilities and whose path labels the texture warnings.
 */
#include "game/customisation/screen_helpers.hpp"

#include "game/ads/AdsController.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace brightwood::customisation {

// Needs a world that holds a Preferences facility: the result is a reference, so it cannot report
// that one is absent.
bw::Preferences& prefs(const bw::Behaviour& b) { return *b.world()->facility<bw::Preferences>(); }

void set_texture(const bw::Behaviour& b, std::string_view material, const std::string& texture) {
  auto* materials = b.world()->facility<bw::MaterialLibrary>();
  bw::Material* m = materials != nullptr ? materials->find(material) : nullptr;
  if (m == nullptr) {
    bw::log_warning(b.object()->path(), ": no material \"", material, "\" to dress");
    return;
  }
  const auto* textures = b.world()->facility<bw::TextureLibrary>();
  // An unknown texture only warns and its name is still set, whereas a missing material ends the
  // call because there is nothing to set it on.
  if (textures != nullptr && textures->find(texture) == nullptr)
    bw::log_warning(b.object()->path(), ": texture \"", texture, "\" is not known; material \"", material, "\" takes it anyway");
  m->set_main_texture(texture);
}

void show_rewarded(bw::Behaviour& listener) {
  if (AdsController* ads = kit::find(listener, AdsController::AdUtility, "AdsController.AdUtility.ShowRewardedAd"))
    ads->ShowRewardedAd(&listener);
}

}  // namespace brightwood::customisation
