/*
 * Asks for the menu scene as soon as the behaviour starts.
 */
#include "game/frontend/SplashVideo.hpp"

#include "game/state/GameConstants.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void SplashVideo::start() { world()->load_scene(scenes::menu); }

}  // namespace brightwood
