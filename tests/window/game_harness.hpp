#pragma once
#include <memory>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "platform/harness/harness.hpp"
#include "platform/window/window_module.hpp"

namespace bw::testing {

// The game's own modules with a test window's module beside them, on a fresh process state.
inline std::unique_ptr<Harness> game_harness(const std::shared_ptr<WindowModule>& window) {
  brightwood::reset_process_state();
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  return std::make_unique<Harness>(modules);
}

}  // namespace bw::testing
