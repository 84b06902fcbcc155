// The game's Quit ends a played window's run as its close button does.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/services/device.hpp"
#include "tests/window/game_harness.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

TEST(QuitWindow, TheGamesQuitEndsTheRun) {
  std::string why;
  auto module = open_test_window(320, 180, why);
  if (!module) GTEST_SKIP() << why;
  auto h = game_harness(module);
  ASSERT_TRUE(h->start(0));
  h->world().facility<Device>()->request_quit();
  const auto before = std::chrono::steady_clock::now();
  module->run(h->engine(), 20);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "the run went on after Quit";
  EXPECT_TRUE(module->quit_requested());
  h.reset();
  module.reset();
  brightwood::reset_process_state();
}

}  // namespace
}  // namespace bw::testing
