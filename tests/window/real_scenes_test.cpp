// The game's own menu and gameplay scenes drawn in a small window: the pictures a player sees
// first, checked for content rather than pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/harness/harness.hpp"
#include "platform/ui/pointer_target.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/window/game_harness.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

class RealScenesTest : public ::testing::Test, protected GameInWindow {
 protected:
  void SetUp() override {
    if (const std::string why = open_game(320, 180); !why.empty()) GTEST_SKIP() << why;
  }
  void TearDown() override { close_game(); }

  const Picture& frame() const { return module_->last_frame(); }
  const WindowModule::FrameStats& stats() const { return module_->stats(); }

  // Pixels within a few shades of `rgb`, and their centre in window pixels.
  struct Area {
    int pixels = 0;
    Vec2 centre{0};
  };
  Area area_of(glm::ivec3 rgb, int tolerance = 24) const {
    const Picture& f = frame();
    Area a;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const std::uint8_t* p = f.at(x, y);
        if (std::abs(p[0] - rgb.x) > tolerance || std::abs(p[1] - rgb.y) > tolerance || std::abs(p[2] - rgb.z) > tolerance)
          continue;
        ++a.pixels;
        a.centre += Vec2(x, y);
      }
    if (a.pixels > 0) a.centre /= static_cast<float>(a.pixels);
    return a;
  }
};

TEST_F(RealScenesTest, TheMenuDrawsItsInterfaceWherePressesFindIt) {
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::menu));
  h_->run(4.1);  // past the start-up loading screen
  ASSERT_FALSE(h_->active("/Canvas/LoadingScreen"));
  EXPECT_GT(stats().ui_draw_calls, 5);
  // Text, rounded buttons and their edges: far more than a few flat fills.
  EXPECT_GT(frame().distinct_colours(), 400u);
  // The green Play button is drawn, and a press at its middle reaches the button.
  const Area play = area_of({0x1D, 0x84, 0x48});
  ASSERT_GT(play.pixels, frame().width * frame().height / 100) << "no Play button in the picture";
  PointerTarget* hit = h_->world().facility<UiSystem>()->hit_test_screen(play.centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object()->name(), "Play");
}

TEST_F(RealScenesTest, AGameplayLevelShowsTheTownIn3DUnderTheHud) {
  brightwood::GameConstants::Mode1 = true;
  h_->prefs().set_int(brightwood::Keys::Selected_level_mode(1), 1);
  h_->prefs().set_int(brightwood::Keys::firstscene, 1);
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::gameplay));
  h_->step(3);
  const std::size_t loading = frame().distinct_colours();
  h_->run(2.1);  // the loading screen covers the first two seconds
  ASSERT_FALSE(h_->active("/OverlayCanvas/LoadingScreen"));
  EXPECT_GT(stats().instances, 10);
  EXPECT_GT(stats().triangles, 100);
  EXPECT_GT(stats().ui_draw_calls, 0);
  // Sky gradient, lit faces and shadows give the world many more shades than the loading screen.
  EXPECT_GT(frame().distinct_colours(), 300u);
  EXPECT_GT(frame().distinct_colours(), 3 * loading);
}

// A picture that has not changed is not drawn again: a still menu screen, and a paused level
// whose world still creeps at the pause's thousandth of its pace. A change (a press, the main
// menu's drifting camera) is drawn at once.
TEST_F(RealScenesTest, AStillPictureIsNotDrawnAgain) {
  module_->keep_frames(false);  // reading every frame back would draw it
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::menu));
  h_->run(4.1);
  ASSERT_TRUE(h_->active("/Canvas/MainMenu"));
  h_->step(2);
  const int drifting = stats().frames;
  h_->step(10);
  EXPECT_EQ(stats().frames, drifting + 10) << "the main menu's drifting scene was held";
  ASSERT_TRUE(h_->press("/Canvas/MainMenu/Play"));
  h_->step(2);
  ASSERT_TRUE(h_->active("/Canvas/LevelSelection3"));
  const int drawn = stats().frames, held = stats().unchanged;
  h_->step(30);
  EXPECT_EQ(stats().frames, drawn) << "the still level selection was drawn again";
  EXPECT_EQ(stats().unchanged, held + 30);
  ASSERT_TRUE(h_->press("/Canvas/LevelSelection3/Back"));
  h_->step(2);
  EXPECT_GT(stats().frames, drawn) << "the main menu was never drawn again";

  brightwood::GameConstants::clear();
  brightwood::GameConstants::Mode3 = true;
  h_->prefs().set_int(brightwood::Keys::Selected_level_mode(3), 1);
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::gameplay));
  ASSERT_TRUE(h_->run_until([&] { return h_->can_press("/GameplayCanvas/Objective/OkButton").ok; }, 30));
  ASSERT_TRUE(h_->press("/GameplayCanvas/Objective/OkButton"));
  h_->run(1);
  const int playing = stats().frames;
  h_->step(10);
  EXPECT_EQ(stats().frames, playing + 10) << "a level in play is drawn every frame";
  h_->key_back();
  h_->run(1.5);  // the dialog's own entrance
  ASSERT_TRUE(h_->active("/OverlayCanvas/PauseDialog"));
  const int paused = stats().frames;
  h_->step(60);
  EXPECT_EQ(stats().frames, paused) << "the paused level was drawn again";
}

}  // namespace
}  // namespace bw::testing
