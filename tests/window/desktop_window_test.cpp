// What a desktop player does to the window: quitting from the game, the window's mode and size
// from the settings, and Escape closing a rewarded video.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/render/render_settings.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/services/device.hpp"
#include "tests/window/game_harness.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

// SetUp and TearDown open and close a whole game for each test, so no test inherits another's
// scene or settings.
class DesktopWindow : public ::testing::Test, protected GameInWindow {
 protected:
  void SetUp() override {
    if (const std::string why = open_game(640, 480); !why.empty()) GTEST_SKIP() << why;
  }
  void TearDown() override { close_game(); }
  void escape() {
    // Each event gets a step of its own, so the press is handled in one frame and the release in
    // the next.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_PushEvent(&e);
      h_->step();
    }
  }
};

TEST_F(DesktopWindow, TheGamesQuitEndsTheRun) {
  ASSERT_TRUE(h_->start(0));
  // The request is made before the run begins, so the run has to honour one that is already
  // pending.
  h_->world().facility<Device>()->request_quit();
  const auto before = std::chrono::steady_clock::now();
  module_->run(h_->engine(), 20);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "the run went on after Quit";
  EXPECT_TRUE(module_->quit_requested());
}

TEST_F(DesktopWindow, TheWindowTakesTheSizeAndModeTheSettingsAsk) {
  ASSERT_TRUE(h_->start(0));
  auto* rs = h_->world().facility<RenderSettings>();
  EXPECT_FALSE(rs->fullscreen()) << "as the window opened";
  // Both numbers differ from the 640 by 480 the window opened with, so a window that ignores the
  // setting fails.
  rs->set_window_size(800, 600);
  h_->run(0.2);
  int w = 0, hgt = 0;
  SDL_GetWindowSize(module_->window().sdl(), &w, &hgt);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(hgt, 600);
  rs->set_fullscreen(true);
  h_->run(0.2);
  EXPECT_TRUE(module_->window().fullscreen());
  // Switching back as well catches a window that follows the setting only once.
  rs->set_fullscreen(false);
  h_->run(0.2);
  EXPECT_FALSE(module_->window().fullscreen());
}

TEST_F(DesktopWindow, EscapeClosesARewardedVideoAndNothingBehindItSeesTheKey) {
  ASSERT_TRUE(h_->start(0));
  h_->run(0.5);
  ASSERT_TRUE(h_->press("/Consent/Dialog/Panel/Yes"));
  h_->run(4.5);
  ASSERT_TRUE(h_->press("/Canvas/MainMenu/Garage"));
  h_->run(0.5);
  ASSERT_TRUE(h_->press("/Canvas/Garage/VideoCoins"));
  h_->step();
  ASSERT_TRUE(h_->ads().showing());
  escape();
  EXPECT_FALSE(h_->ads().showing());
  // The back key would leave the garage, so finding it still active after both halves of the key
  // shows that the video kept them.
  EXPECT_TRUE(h_->active("/Canvas/Garage")) << "the Escape went to the video, not to the garage's way back";
}

}  // namespace
}  // namespace bw::testing
