/*
 * Gathers the small steps that the customisation screens share. Most of them tolerate a missing
 * object or service by doing nothing or logging a warning, so the screens can call them without
 * checks of their own.
 */
#include "game/customisation/screen_helpers.hpp"

#include "game/ads/AdsController.hpp"
#include "game/audio/SoundManager_Script.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace brightwood::customisation {

// An empty reference is skipped, which lets a screen leave optional objects unset.
void set_active(const bw::Ref<bw::Object>& o, bool active) {
  if (bw::Object* p = o.get()) p->set_active(active);
}

void click() {
  if (SoundManager_Script* s = SoundManager_Script::_instance.get()) s->buttonClickSound();
}

// Unlike its neighbours this one has no fallback: the world must have a Preferences facility
// before any screen calls it.
bw::Preferences& prefs(const bw::Behaviour& b) { return *b.world()->facility<bw::Preferences>(); }

void set_texture(const bw::Behaviour& b, std::string_view material, const std::string& texture) {
  auto* materials = b.world()->facility<bw::MaterialLibrary>();
  bw::Material* m = materials != nullptr ? materials->find(material) : nullptr;
  if (m == nullptr) {
    bw::log_warning(b.object()->path(), ": no material \"", material, "\" to dress");
    return;
  }
  const auto* textures = b.world()->facility<bw::TextureLibrary>();
  // An unknown texture name only earns a warning and is still assigned; an unknown material ends
  // the call earlier.
  if (textures != nullptr && textures->find(texture) == nullptr)
    bw::log_warning(b.object()->path(), ": texture \"", texture, "\" is not known; material \"", material, "\" takes it anyway");
  m->set_main_texture(texture);
}

void show_rewarded(bw::Behaviour& listener, std::string_view call) {
  if (AdsController* ads = AdsController::AdUtility.get()) {
    ads->ShowRewardedAd(&listener);
  } else {
    bw::log_warning(listener.object()->path(), ": ", call, ": no advertising controller");
  }
}

}  // namespace brightwood::customisation
