// A game controller drives the game as the keyboard does: the left stick is the on-screen
// joystick and steps through menus with the D-pad, the right stick looks around, A presses, B is
// the back key, Start pauses. SDL's virtual controller stands in
// for a real one, so its events take the same path.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/harness/harness.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/window/game_harness.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

// Reads the axes in the frame's updates, where the game reads them.
struct AxisProbe final : Behaviour {
  float horizontal = 0, vertical = 0, look_x = 0, look_y = 0;
  void update() override {
    const Input* in = world()->facility<Input>();
    horizontal = in->get_axis("Horizontal");
    vertical = in->get_axis("Vertical");
    look_x = in->get_axis("Mouse X");
    look_y = in->get_axis("Mouse Y");
  }
};

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    module_ = open_test_window(320, 180, why);
    if (!module_) GTEST_SKIP() << why;
    h_ = game_harness(module_);
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Brightwood test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) SDL_JoystickSetVirtualAxis(pad_, a, 0);
  }
  void TearDown() override {
    if (pad_ != nullptr) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
      SDL_JoystickClose(pad_);
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    h_.reset();
    module_.reset();
    brightwood::reset_process_state();
  }

  void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(pad_, a, v); }
  void press(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad_, b, 1);
    h_->run(0.05);
    SDL_JoystickSetVirtualButton(pad_, b, 0);
    h_->run(0.05);
  }
  void press_b() { press(SDL_CONTROLLER_BUTTON_B); }

  std::shared_ptr<WindowModule> module_;
  std::unique_ptr<Harness> h_;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(GameControllerTest, InALevelTheSticksMoveAndLookAndBPauses) {
  brightwood::GameConstants::Mode3 = true;
  h_->prefs().set_int(brightwood::Keys::Selected_level_mode(3), 1);
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::gameplay));
  h_->run(2.2);
  ASSERT_TRUE(h_->press("/GameplayCanvas/Objective/OkButton"));
  h_->run(0.3);
  auto* probe = h_->world().create("Probe")->add<AxisProbe>();

  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
  h_->run(0.2);
  EXPECT_GT(probe->horizontal, 0.5f);
  EXPECT_GT(probe->vertical, 0.5f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  h_->run(0.2);
  EXPECT_EQ(probe->horizontal, 0.0f);
  EXPECT_EQ(probe->vertical, 0.0f);

  axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  h_->run(0.1);
  EXPECT_GT(probe->look_x, 0.0f);
  axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);

  ASSERT_FALSE(h_->active("/OverlayCanvas/PauseDialog"));
  press_b();
  EXPECT_TRUE(h_->active("/OverlayCanvas/PauseDialog"));
}

// In the menu the D-pad or the left stick moves the focus, A presses, B goes back a screen.
TEST_F(GameControllerTest, InTheMenuTheDpadMovesAPressesAndBGoesBack) {
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::menu));
  h_->run(4.1);
  auto* ui = h_->world().facility<UiSystem>();
  auto focused = [&] { return ui->focus_target() != nullptr ? ui->focus_target()->object()->path() : std::string(); };
  press_b();
  EXPECT_TRUE(h_->active("/Canvas/MainMenu")) << "no way back from the main menu";
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(ui->focus_ring_shown());
  EXPECT_EQ(focused(), "/Canvas/MainMenu/Play");
  axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // the stick pulled back: one step down
  h_->run(0.1);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  h_->run(0.1);
  EXPECT_EQ(focused(), "/Canvas/MainMenu/Modes");
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(h_->active("/Canvas/LevelSelection3"));
  press_b();
  EXPECT_FALSE(h_->active("/Canvas/LevelSelection3"));
  EXPECT_TRUE(h_->active("/Canvas/MainMenu"));
}

// Start pauses a level as the back key does.
TEST_F(GameControllerTest, StartPausesALevel) {
  brightwood::GameConstants::Mode3 = true;
  h_->prefs().set_int(brightwood::Keys::Selected_level_mode(3), 1);
  ASSERT_TRUE(h_->load_scene(brightwood::scenes::gameplay));
  h_->run(2.2);
  press(SDL_CONTROLLER_BUTTON_A);  // the objective's OK
  EXPECT_FALSE(h_->active("/GameplayCanvas/Objective"));
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(h_->active("/OverlayCanvas/PauseDialog"));
}

}  // namespace
}  // namespace bw::testing
