// The interface at the window sizes players use: every control a screen shows lies inside the
// window, none covers another, and each is reached by a press at its centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/harness/harness.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/window/game_harness.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

// One window size in pixels, the parameter of each test here. The same two numbers open the window
// and bound the layout check.
struct Size {
  int w, h;
};

// Each test loads a scene, moves from screen to screen with press() and calls expect_laid_out() on
// what is then showing. Both work from screen_rect(), so a control is judged and pressed at the
// same place.
class WindowSizesTest : public ::testing::TestWithParam<Size>, protected GameInWindow {
 protected:
  void SetUp() override {
    // An empty string means the game opened. TearDown still runs after a skip, so close_game() is
    // also called when opening failed.
    if (const std::string why = open_game(GetParam().w, GetParam().h); !why.empty()) GTEST_SKIP() << why;
  }
  void TearDown() override { close_game(); }

  UiSystem& ui() const { return *h_->world().facility<UiSystem>(); }

  // The walk goes on to the top and keeps the last Canvas met, so with nested canvases the
  // outermost wins. The object itself counts; the result is null if there is none.
  static const Canvas* root_canvas(const Object* o) {
    const Canvas* found = nullptr;
    for (; o != nullptr; o = o->parent())
      if (const auto* c = o->get<Canvas>()) found = c;
    return found;
  }

  // Screen rectangle (pixels, y down) of a control.
  static Rect screen_rect(const Object* o) {
    const Rect r = o->get<RectTransform>()->canvas_rect();
    const Canvas* c = root_canvas(o);
    // The mapping may turn an axis over, so the corners are sorted again: y values of 500 and 440
    // give a top of 440 and a height of 60. The control needs a canvas on itself or above it.
    const Vec2 a = c->canvas_to_screen(r.min), b = c->canvas_to_screen(r.max());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
  }

  void collect(const Object* o, std::vector<const Object*>& out) const {
    // An inactive object hides its whole subtree. A disabled control is only left out itself, and
    // its children are still visited.
    if (!o->active_in_hierarchy()) return;
    if (const auto* s = o->get<Selectable>(); s != nullptr && s->enabled() && o->get<RectTransform>() != nullptr)
      out.push_back(o);
    for (const auto& c : o->children()) collect(c.get(), out);
  }

  // The controls a player can press now: those a press at their centre reaches.
  std::vector<const Object*> reachable(const std::string& root) const {
    std::vector<const Object*> all, out;
    collect(h_->find(root), all);
    for (const Object* o : all)
      if (ui().hit_test_screen(screen_rect(o).center()) == o->get<Selectable>()) out.push_back(o);
    return out;
  }

  // A control covered at its centre is missing from the reachable ones, so only must_reach reports
  // it. The bounds and overlap checks see just the controls that can be pressed.
  void expect_laid_out(const std::string& screen, const std::vector<std::string>& must_reach) {
    SCOPED_TRACE(screen + " at " + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
    ASSERT_TRUE(h_->active(screen));
    const auto controls = reachable(screen);
    for (const std::string& name : must_reach) {
      const Object* o = h_->find(screen + "/" + name);
      ASSERT_NE(o, nullptr) << name;
      EXPECT_NE(std::find(controls.begin(), controls.end(), o), controls.end()) << name << " cannot be pressed";
    }
    const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Rect a = screen_rect(controls[i]);
      // Half a pixel of rounding is allowed: in a window 1280 wide, a right edge at 1280.4 passes
      // and one at 1280.6 fails.
      EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max().x <= W + 0.5f && a.max().y <= H + 0.5f)
          << controls[i]->name() << " lies outside the window";
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const Rect b = screen_rect(controls[j]);
        // Two controls overlap only if they share more than half a pixel on both axes. With a
        // ending at x = 100, a b starting at 99.7 merely touches it, while one starting at 99
        // overlaps if their heights meet too.
        const bool overlap =
            a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f && b.min.y < a.max().y - 0.5f;
        EXPECT_FALSE(overlap) << controls[i]->name() << " overlaps " << controls[j]->name();
      }
    }
  }

  void press(const std::string& path) {
    ASSERT_NE(h_->find(path), nullptr) << path;
    // The click must land on this very control, so anything lying over its centre fails here. A
    // failed ASSERT leaves only press(), and the test goes on with its next step.
    ASSERT_EQ(ui().click_screen(screen_rect(h_->find(path)).center()), h_->find(path)->get<Selectable>()) << path;
    // Lets the game run briefly so that the next step finds the screen this press leads to.
    h_->run(0.05);
  }
};

TEST_P(WindowSizesTest, MenuScreensFitTheWindowWithNoControlCoveringAnother) {
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::menu));
  h_->run(4.1);  // past the start-up loading screen
  expect_laid_out("/Canvas/MainMenu",
                  {"Play", "Modes", "Dress", "Garage", "Settings", "Rate", "Privacy", "MoreApps", "Facebook"});
  press("/Canvas/MainMenu/Play");
  expect_laid_out("/Canvas/LevelSelection3", {"Back", "Levels/Level1"});
  press("/Canvas/LevelSelection3/Back");
  press("/Canvas/MainMenu/Modes");
  press("/Canvas/DogSelection/Select");
  expect_laid_out("/Canvas/ModeSelection", {"Mode1", "Mode2", "Mode3", "Back"});
  press("/Canvas/ModeSelection/Mode1");
  expect_laid_out("/Canvas/LevelSelection1", {"Back", "Levels/Level1"});
}

TEST_P(WindowSizesTest, CustomisationScreensFitTheWindowWithNoControlCoveringAnother) {
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::menu));
  h_->run(4.1);
  press("/Canvas/MainMenu/Modes");
  expect_laid_out("/Canvas/DogSelection", {"Back", "Select", "DogButtons/Next", "DogButtons/Previous",
                                           "DogButtons/Accessories/Hats", "DogButtons/Accessories/Glasses"});
  press("/Canvas/DogSelection/DogButtons/Accessories/Hats");
  // The path is the same as before, but the hat buttons must now be the ones in reach.
  expect_laid_out("/Canvas/DogSelection",
                  {"Back", "HatButtons/Next", "HatButtons/Previous", "HatButtons/Choose", "HatButtons/Back"});
  press("/Canvas/DogSelection/HatButtons/Back");
  press("/Canvas/DogSelection/Back");
  press("/Canvas/MainMenu/Dress");
  expect_laid_out("/Canvas/Dress",
                  {"Back", "Default", "Tops/Top1/Lock", "Tops/Top4/Lock", "Bottoms/Bottom1/Lock", "Bottoms/Bottom4/Lock"});
  press("/Canvas/Dress/Tops/Top2/Lock");
  expect_laid_out("/Canvas/Dress", {"WatchVideo", "Default"});
  press("/Canvas/Dress/Back");
  press("/Canvas/MainMenu/Garage");
  expect_laid_out("/Canvas/Garage", {"Back", "Right", "Drive", "VideoCoins"});
  press("/Canvas/Garage/Right");
  expect_laid_out("/Canvas/Garage", {"Back", "Left", "Right", "Buy", "VideoCoins"});
  // Back to the first car, where Drive is expected; the second one offers Buy.
  press("/Canvas/Garage/Left");
  press("/Canvas/Garage/Drive");
  expect_laid_out("/Canvas/Garage", {"Back", "Drive", "Picker0/Colours/Colour0", "Picker0/Colours/Colour4"});
}

TEST_P(WindowSizesTest, ThePlayTimeControlsFitTheWindow) {
  // The mode and the level are chosen before the scene is loaded.
  brightwood::GameConstants::Mode3 = true;
  h_->prefs().set_int(brightwood::Keys::Selected_level_mode(3), 1);
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::gameplay));
  h_->run(2.2);
  ASSERT_TRUE(h_->active("/GameplayCanvas/Objective"));
  press("/GameplayCanvas/Objective/OkButton");
  h_->run(0.5);
  expect_laid_out("/GameplayCanvas", {"GP_1/PauseButton"});
  // No control is required by name, but the canvas must be active and whatever can be pressed on
  // it must still fit.
  expect_laid_out("/ControlsCanvas", {});
}

// Wide, 4:3, square and upright windows. The size becomes the end of the test's name, such as
// 1280x720, and has to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizesTest,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{800, 600}, Size{720, 720},
                                           Size{640, 1000}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace bw::testing
