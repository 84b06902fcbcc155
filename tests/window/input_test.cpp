/*
 * Pushes mouse and key events into SDL's queue and checks what they become: clicks, slider drags,
 * look deltas, movement axes, the back key and the closing of a video. The fixture lays a canvas
 * over the window, and its helpers place elements and aim the mouse in the same canvas units. A
 * pushed event has no effect until a frame runs, so the tests push, run frames and then check.
 * Tests that click on the interface run one frame first.
 */
#include "platform/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/prefs/preferences.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/window/ad_overlay.hpp"
#include "platform/window/input_devices.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

// Reads the look axes in the frame's updates, where the game reads them.
struct LookProbe final : Behaviour {
  // Copies taken during the update, so a test can still read that frame's values once the frame is
  // over.
  float x = 0, y = 0;
  void update() override {
    const Input* in = world()->facility<Input>();
    x = in->get_axis("Mouse X");
    y = in->get_axis("Mouse Y");
  }
};

// Devices are read from SDL's event queue, so pushed events take the same path as real ones.
class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one must stop by itself
    // before it touches a world that may not exist.
    if (IsSkipped()) return;
    canvas_ = world().create("Canvas");
    auto* c = canvas_->add<Canvas>();
    // Equal to the window's size, so one canvas unit is one pixel; the 240 in `mouse` relies on
    // this.
    c->reference_resolution = {320, 240};
    canvas_->add<RectTransform>();
  }
  // An element of `size` centred at `centre` (canvas units, y up; the canvas is the window).
  Object* element(const std::string& name, Vec2 centre, Vec2 size) {
    Object* o = world().create(name, canvas_);
    auto* rt = o->add<RectTransform>();
    // With both anchors in the bottom left corner the position counts from there and `size_delta`
    // is the full size.
    rt->anchor_min = rt->anchor_max = {0, 0};
    rt->anchored_position = centre;
    rt->size_delta = size;
    return o;
  }
  // SDL counts y downwards from the top, so y is flipped: {250, 40} on the canvas becomes pixel
  // (250, 200).
  void mouse(Uint32 type, Vec2 canvas_point) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(canvas_point.x), y = static_cast<int>(240 - canvas_point.y);
    // SDL_Event is a union, so only the member that belongs to the type may be filled. The button
    // mask marks the motion as a drag with the left button down.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // Only the scancode is set, so the tests depend on the key's place on the keyboard and not on
  // its layout.
  void key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  Object* canvas_ = nullptr;
};

TEST_F(InputTest, AClickPressesTheControlUnderItAndNothingElse) {
  auto* on = element("Switch", {80, 120}, {60, 40})->add<Toggle>();
  on->set_is_on_without_notify(false);
  frame();  // the interface learns the window size
  mouse(SDL_MOUSEBUTTONDOWN, {80, 120});
  mouse(SDL_MOUSEBUTTONUP, {80, 120});
  frame();
  EXPECT_TRUE(on->is_on());
  // The switch spans x 50 to 110 and y 100 to 140, so this point is well clear of it.
  mouse(SDL_MOUSEBUTTONDOWN, {250, 40});
  mouse(SDL_MOUSEBUTTONUP, {250, 40});
  frame();
  EXPECT_TRUE(on->is_on()) << "a click beside it reached it";
  // Pressed on the control and let go elsewhere: no click, as on any desktop.
  mouse(SDL_MOUSEBUTTONDOWN, {80, 120});
  mouse(SDL_MOUSEMOTION, {250, 40});
  mouse(SDL_MOUSEBUTTONUP, {250, 40});
  frame();
  // A click would have flipped the switch back off.
  EXPECT_TRUE(on->is_on());
}

TEST_F(InputTest, DraggingMovesTheSliderAndADragOutsideTheInterfaceLooksAround) {
  auto* s = element("Volume", {160, 120}, {200, 30})->add<Slider>();
  frame();
  mouse(SDL_MOUSEBUTTONDOWN, {60, 120});
  mouse(SDL_MOUSEMOTION, {210, 120});
  frame();
  // The slider is 200 wide around x 160, so it runs from 60 to 260; 210 lies 150 along it, and 150
  // / 200 is 0.75.
  EXPECT_NEAR(s->value(), 0.75f, 0.02f);
  mouse(SDL_MOUSEBUTTONUP, {210, 120});
  frame();

  auto* probe = world().create("Probe")->add<LookProbe>();
  // Below the slider, which ends at y 105, so the press lands on no control and starts a look
  // instead.
  mouse(SDL_MOUSEBUTTONDOWN, {160, 40});
  frame();
  mouse(SDL_MOUSEMOTION, {180, 30});
  frame();
  // The pointer went from {160, 40} to {180, 30}: 20 to the right and 10 down, which is negative
  // because y points up here.
  EXPECT_NEAR(probe->x, 20 * InputDevices::look_per_pixel, 1e-4f);
  EXPECT_NEAR(probe->y, -10 * InputDevices::look_per_pixel, 1e-4f);
  frame();
  EXPECT_EQ(probe->x, 0.0f) << "look deltas last one frame";
  mouse(SDL_MOUSEBUTTONUP, {180, 30});
  frame();
}

TEST_F(InputTest, KeysMoveTheOnScreenJoystickWhichFeedsTheAxesAndIsPressing) {
  auto* stick = element("Joystick", {60, 60}, {100, 100})->add<Joystick>();
  Input& in = *world().facility<Input>();
  Preferences& prefs = *world().facility<Preferences>();
  frame();
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  frame(2);
  EXPECT_TRUE(stick->held());
  // Two keys at right angles share a push of length 1, so each axis gets 1 / sqrt(2), about
  // 0.7071, and a diagonal is no faster than a straight line.
  EXPECT_NEAR(in.get_axis("Vertical"), 0.7071f, 1e-3f);
  EXPECT_NEAR(in.get_axis("Horizontal"), 0.7071f, 1e-3f);
  // The default of -1 tells a key that was never written from one written as 0.
  EXPECT_EQ(prefs.get_int(Joystick::pressing_key, -1), 1);
  key(SDL_KEYUP, SDL_SCANCODE_W);
  key(SDL_KEYUP, SDL_SCANCODE_D);
  frame(2);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(in.get_axis("Vertical"), 0.0f);
  EXPECT_EQ(prefs.get_int(Joystick::pressing_key, -1), 0);
}

TEST_F(InputTest, QAndETurnTheViewWhileHeld) {
  auto* probe = world().create("Probe")->add<LookProbe>();
  frame();
  key(SDL_KEYDOWN, SDL_SCANCODE_E);
  frame();
  EXPECT_GT(probe->x, 0.0f);
  key(SDL_KEYUP, SDL_SCANCODE_E);
  key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  frame();
  EXPECT_LT(probe->x, 0.0f);
  key(SDL_KEYUP, SDL_SCANCODE_Q);
  frame(2);
  EXPECT_EQ(probe->x, 0.0f);
}

TEST_F(InputTest, WithoutAnOnScreenJoystickKeysWriteTheAxesThemselves) {
  Input& in = *world().facility<Input>();
  frame();
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  frame();
  EXPECT_EQ(in.get_axis("Horizontal"), -1.0f);
  EXPECT_EQ(world().facility<Preferences>()->get_int(Joystick::pressing_key, -1), 1);
  key(SDL_KEYUP, SDL_SCANCODE_LEFT);
  frame();
  EXPECT_EQ(in.get_axis("Horizontal"), 0.0f);
  // Left alone, the axes keep what someone else (a script) wrote.
  in.set_axis("Horizontal", 0.5f);
  // With no key held the devices must not write zeros over the axis each frame.
  frame(2);
  EXPECT_EQ(in.get_axis("Horizontal"), 0.5f);
}

TEST_F(InputTest, EscapeIsTheDeviceBackKey) {
  Input& in = *world().facility<Input>();
  frame();
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  frame();
  EXPECT_TRUE(in.key(Key::back));
  key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  frame();
  EXPECT_FALSE(in.key(Key::back));
}

TEST_F(InputTest, TheRewardedVideoCoversTheGameAndItsCloseButtonEndsIt) {
  // The switch fills the whole canvas, so a press that leaked through the video would turn it on
  // wherever it landed.
  auto* on = element("Switch", {160, 120}, {320, 240})->add<Toggle>();
  on->set_is_on_without_notify(false);
  SimulatedAdService& ads = engine_->ads();
  ads.rewarded_video().load(AdRequest{}, "unit");
  // The load finishes over some frames; the cap of 120 makes a load that never ends fail at `show`
  // instead of hanging the test.
  for (int i = 0; i < 120 && !ads.rewarded_video().is_loaded(); ++i) frame();
  ASSERT_TRUE(ads.rewarded_video().show());
  frame();
  ASSERT_TRUE(ads.showing());
  // A press anywhere but the close button stays with the video.
  mouse(SDL_MOUSEBUTTONDOWN, {160, 120});
  mouse(SDL_MOUSEBUTTONUP, {160, 120});
  frame();
  EXPECT_FALSE(on->is_on());
  EXPECT_TRUE(ads.showing());
  Vec2 p0, p1;
  AdOverlay::close_button(320, 240, p0, p1);
  const Vec2 centre = (p0 + p1) * 0.5f;
  // The button's corners are in pixels with y down, while `mouse` takes y up and flips it again: a
  // centre at y 20 is passed as 220 and arrives as 20.
  mouse(SDL_MOUSEBUTTONDOWN, {centre.x, 240 - centre.y});
  mouse(SDL_MOUSEBUTTONUP, {centre.x, 240 - centre.y});
  frame(2);
  EXPECT_FALSE(ads.showing());
}

}  // namespace
}  // namespace bw::testing
