/*
 * Loads the menu scene as soon as it starts, without waiting for anything else.
 */
#include "game/frontend/SplashVideo.hpp"

#include "game/state/GameConstants.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void SplashVideo::start() { world()->load_scene(scenes::menu); }

BW_REGISTER_TYPE(SplashVideo);

}  // namespace brightwood
