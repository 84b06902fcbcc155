#include "platform/input/input.hpp"

#include "models_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/hold_button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/look_area.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw::test {
namespace {

// Reads the input the way game behaviours do: once per frame, in update.
struct InputReader : Behaviour {
  std::vector<bool> back_down;
  std::vector<float> mouse_x;
  std::vector<int> pressing;
  void update() override {
    auto* in = world()->facility<Input>();
    back_down.push_back(in->key_down(Key::back));
    mouse_x.push_back(in->get_axis("Mouse X"));
    pressing.push_back(world()->facility<Preferences>()->get_int("ispressing", -1));
  }
};

TEST_F(ModelsTest, KeyPressedBetweenFramesReadsDownForExactlyOneFrame) {
  auto* reader = world.create("reader")->add<InputReader>();
  frames(1);
  models.input.press_key(Key::back);
  frames(2);
  models.input.tap_key(Key::back);  // already held: no new press
  frames(1);
  models.input.release_key(Key::back);
  models.input.tap_key(Key::back);
  frames(1);
  EXPECT_EQ(reader->back_down, (std::vector<bool>{false, true, false, false, true}));
  EXPECT_FALSE(models.input.key(Key::back));
}

TEST_F(ModelsTest, AxesReadZeroUntilWrittenAndDeltasLastOneFrame) {
  EXPECT_EQ(models.input.get_axis("Horizontal"), 0.0f);
  EXPECT_EQ(models.input.get_axis("never written"), 0.0f);
  models.input.set_axis("Horizontal", 0.5f);
  models.input.add_axis_delta("Horizontal", 0.25f);
  EXPECT_EQ(models.input.get_axis("Horizontal"), 0.75f);
  frames(1);
  EXPECT_EQ(models.input.get_axis("Horizontal"), 0.5f);
}

TEST_F(ModelsTest, KeyNamesRoundTrip) {
  for (Key k : {Key::back, Key::space, Key::a, Key::z, Key::num0, Key::num9}) EXPECT_EQ(key_from_name(key_name(k)), k);
  EXPECT_FALSE(key_from_name("escape-ish"));
}

// A button on an action follows the key the player put the action on, and nothing else.
TEST_F(ModelsTest, AnActionsButtonFollowsItsKeyAndTwoActionsSwapAKey) {
  Input& in = models.input;
  in.define_action("bark", Key::b);
  in.define_action("dog_jump", Key::j);
  Object* o = element(canvas(), "bark");
  o->add<Button>()->on_click.bind(recorder(), "Note", "bark");
  o->add<ButtonKey>()->action = "bark";
  auto tap = [&](Key k) {
    in.tap_key(k);
    frames(1);
  };
  tap(Key::b);
  EXPECT_EQ(take(), std::vector<std::string>{"Note bark"});
  EXPECT_EQ(in.bind("bark", Key::j), std::optional<std::string>("dog_jump"));
  EXPECT_EQ(in.binding("dog_jump"), Key::b);
  tap(Key::b);
  EXPECT_EQ(take(), std::vector<std::string>{}) << "the old key no longer barks";
  tap(Key::j);
  EXPECT_EQ(take(), std::vector<std::string>{"Note bark"});
  in.reset_bindings();
  EXPECT_EQ(in.binding("bark"), Key::b);
  EXPECT_EQ(in.binding("move_forward"), Key::w) << "the engine's movement keys are there from the start";
}

TEST_F(ModelsTest, TouchesKeepPositionDeltaAndPhase) {
  models.input.touch_begin(3, {10, 10});
  models.input.touch_move(3, {15, 12});
  ASSERT_NE(models.input.touch(3), nullptr);
  EXPECT_EQ(models.input.touch(3)->phase, TouchPhase::began);
  EXPECT_EQ(models.input.touch(3)->delta, Vec2(5, 2));
  frames(1);
  EXPECT_EQ(models.input.touch(3)->phase, TouchPhase::stationary);
  EXPECT_EQ(models.input.touch(3)->delta, Vec2(0, 0));
  models.input.touch_end(3);
  EXPECT_EQ(models.input.touch(3), nullptr);
  frames(1);
  EXPECT_TRUE(models.input.touches().empty());
}

// A 200 x 200 joystick centred at canvas (200, 200): radius 100.
struct JoystickTest : ModelsTest {
  Object* root = nullptr;
  Joystick* stick = nullptr;
  JoystickTest() {
    root = canvas();
    auto* rt = element(root, "joystick", {0, 0}, {200, 200})->get<RectTransform>();
    rt->anchor_min = rt->anchor_max = {0, 0};
    rt->anchored_position = {200, 200};
    stick = rt->object()->add<Joystick>();
  }
  Vec2 axes() const { return {models.input.get_axis("Horizontal"), models.input.get_axis("Vertical")}; }
};

TEST_F(JoystickTest, HandleOffsetBecomesTheAxesClampedAndWithADeadZone) {
  stick->dead_zone = 0.1f;
  struct Case {
    Vec2 point;
    Vec2 expected;
  };
  const std::vector<Case> cases = {
      {{250, 200}, {0.5f, 0}},
      {{200, 125}, {0, -0.75f}},
      {{500, 200}, {1, 0}},  // beyond the rim: unit length
      {{205, 205}, {0, 0}},  // inside the dead zone
      {{300, 300}, {0.70710678f, 0.70710678f}},
  };
  stick->press_down({200, 200});
  for (const auto& c : cases) {
    stick->drag(c.point);
    EXPECT_NEAR(axes().x, c.expected.x, 1e-5f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(axes().y, c.expected.y, 1e-5f) << c.point.x << "," << c.point.y;
  }
  stick->release();
  EXPECT_EQ(axes(), Vec2(0, 0));
  stick->drag({250, 200});  // not held: ignored
  EXPECT_EQ(axes(), Vec2(0, 0));
}

TEST_F(JoystickTest, IspressingIsWrittenEveryFrameWhileActive) {
  auto* reader = world.create("reader")->add<InputReader>();
  frames(1);  // the joystick's first update writes 0
  stick->press_down({220, 200});
  frames(2);
  stick->release();
  frames(1);
  // Something else writing the key is overwritten in the next frame: the joystick keeps it current.
  prefs.set_int("ispressing", 7);
  frames(1);
  EXPECT_EQ(prefs.get_int("ispressing"), 0);

  stick->press_down({220, 200});
  frames(1);
  EXPECT_EQ(prefs.get_int("ispressing"), 1);
  // Hiding the controls mid-drag lets go and clears the key; an inactive joystick writes nothing more.
  stick->object()->set_active(false);
  EXPECT_EQ(axes(), Vec2(0, 0));
  EXPECT_EQ(prefs.get_int("ispressing"), 0);
  prefs.set_int("ispressing", 7);
  frames(1);
  EXPECT_EQ(prefs.get_int("ispressing"), 7);
  // Reader's view, frame by frame (it may run before or after the joystick within a frame).
  ASSERT_EQ(reader->pressing.size(), 7u);
  EXPECT_EQ(reader->pressing[2], 1);
}

TEST_F(JoystickTest, WithoutPreferencesNothingIsWritten) {
  world.provide<Preferences>(nullptr);
  stick->press_down({220, 200});
  frames(1);
  EXPECT_FALSE(prefs.has("ispressing"));
  EXPECT_NEAR(axes().x, 0.2f, 1e-5f);
}

TEST_F(JoystickTest, TwoTouchesDriveTheJoystickAndTheLookAreaTogether) {
  auto* look_rt = element(root, "look", {0, 0}, {600, 720})->get<RectTransform>();
  look_rt->anchor_min = look_rt->anchor_max = {1, 0.5f};
  look_rt->pivot = {1, 0.5f};  // the right part of the screen
  auto* look = look_rt->object()->add<LookArea>();
  auto* reader = world.create("reader")->add<InputReader>();

  // Screen points: y down, so canvas y 200 is screen y 520.
  models.ui.pointer_down(1, {200, 520});
  models.ui.pointer_down(2, {1000, 360});
  EXPECT_EQ(models.ui.pressed_target(1), stick);
  EXPECT_EQ(models.ui.pressed_target(2), look);
  models.ui.pointer_move(1, {250, 520});
  models.ui.pointer_move(2, {1020, 360});
  models.ui.pointer_move(2, {1030, 360});
  frames(1);
  frames(1);  // no look movement in this frame
  models.ui.pointer_up(1, {250, 520});
  models.ui.pointer_up(2, {1030, 360});

  EXPECT_EQ(axes(), Vec2(0, 0));
  ASSERT_EQ(reader->mouse_x.size(), 2u);
  EXPECT_NEAR(reader->mouse_x[0], 30 * look->sensitivity, 1e-5f);
  EXPECT_EQ(reader->mouse_x[1], 0.0f);
  EXPECT_FALSE(look->held());
  EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace bw::test
