#pragma once
#include "platform/scene/registry.hpp"

namespace brightwood {

// Each area registers its behaviour types in its own register.cpp.
void register_state_types(bw::TypeRegistry& r);
void register_frontend_types(bw::TypeRegistry& r);
void register_audio_types(bw::TypeRegistry& r);
void register_ads_types(bw::TypeRegistry& r);
void register_gameplay_types(bw::TypeRegistry& r);
void register_levels_types(bw::TypeRegistry& r);
void register_actors_types(bw::TypeRegistry& r);
void register_minigames_types(bw::TypeRegistry& r);
void register_customisation_types(bw::TypeRegistry& r);
void register_cutscenes_types(bw::TypeRegistry& r);

}  // namespace brightwood
