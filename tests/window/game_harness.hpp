#pragma once
#include <memory>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "platform/harness/harness.hpp"
#include "platform/window/window_module.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {

// The game's own modules with a test window's module beside them, on a fresh process state.
inline std::unique_ptr<Harness> game_harness(const std::shared_ptr<WindowModule>& window) {
  brightwood::reset_process_state();
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  return std::make_unique<Harness>(modules);
}

// A test with the game in a small window: `open_game` in SetUp (skip with its reason when it
// returns one), `close_game` in TearDown.
class GameInWindow {
 protected:
  std::string open_game(int width, int height) {
    std::string why;
    module_ = open_test_window(width, height, why);
    if (module_) h_ = game_harness(module_);
    return module_ ? std::string() : why;
  }
  void close_game() {
    h_.reset();
    module_.reset();
    brightwood::reset_process_state();
  }

  std::shared_ptr<WindowModule> module_;
  std::unique_ptr<Harness> h_;
};

}  // namespace bw::testing
