#pragma once
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

namespace brightwood {

// Every module the game runs with: its own behaviours on top of the engine's.
std::vector<std::shared_ptr<bw::EngineModule>> game_modules();

}  // namespace brightwood
