/*
 * Runs the movers in a world with a ground plane and checks where they take their objects: spline
 * followers, wheel spinners, a driven car, a chase camera, a walking character and its action
 * spots. Input is a plain object that tests set directly, and time advances in frames of one
 * physics step. The car and character fixtures first let their body settle, so each test starts
 * from rest on the ground.
 */
#include "fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/movers/third_person.hpp"

namespace bw::test {
namespace {

struct Movers : PhysicsFixture {
  Input input;
  void SetUp() override {
    PhysicsFixture::SetUp();
    // The world gets a pointer to the fixture's own Input, so an axis set by a test is what
    // components find through the world.
    world.provide<Input>(&input);
    world.create("ground")->add<PlaneCollider>()->size = Vec2(200, 200);
  }
  void run(double seconds) {
    // Rounded rather than cut off: 0.02 has no exact binary form, so a quotient just below a whole
    // number would otherwise lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02)); ++i) world.frame(0.02);
  }
};

TEST_F(Movers, SplineMoverHoldsWhilePausedOrDisabledAndCarriesOn) {
  Object* bus = world.create("bus");
  auto* mover = bus->add<SplineMover>();
  mover->speed = 5;
  mover->set_path(std::vector<Vec3>{{0, 0, 0}, {20, 0, 0}});
  run(1);
  EXPECT_NEAR(bus->position().x, 5.0f, 0.05f);
  EXPECT_NEAR(glm::dot(bus->forward(), Vec3(1, 0, 0)), 1.0f, 1e-3f);

  struct Case {
    const char* what;
    std::function<void()> hold, release;
  };
  const std::vector<Case> cases = {
      {"paused", [&] { mover->pause(); }, [&] { mover->resume(); }},
      {"disabled", [&] { mover->set_enabled(false); }, [&] { mover->set_enabled(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Read again for each row, because the mover has carried on since the last one.
    const float x = bus->position().x;
    c.hold();
    run(1);
    EXPECT_FLOAT_EQ(bus->position().x, x);
    c.release();
    run(0.4);
    // 0.4 s at 5 units per second is 2 units. A mover that had counted the held second as well
    // would be 5 units further on.
    EXPECT_NEAR(bus->position().x, x + 2.0f, 0.05f);
  }
  mover->stop();
  const float x = bus->position().x;
  run(1);
  EXPECT_FLOAT_EQ(bus->position().x, x);
  EXPECT_FALSE(mover->moving());
  mover->set_enabled(false);
  mover->set_enabled(true);  // an idle mover starts its path again
  run(0.02);
  // One frame from the start of the path is 5 * 0.02 = 0.1. Had it carried on from where it
  // stopped, x would be far larger.
  EXPECT_NEAR(bus->position().x, 0.1f, 0.01f);
  run(10);
  EXPECT_NEAR(bus->position().x, 20.0f, 1e-3f);  // once: it stays at the end
  EXPECT_FALSE(mover->moving());
}

TEST_F(Movers, SplinePathFromChildrenLoops) {
  Object* route = world.create("route");
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)}) world.create("p", route)->set_position(p);
  Object* car = world.create("car");
  auto* mover = car->add<SplineMover>();
  mover->loop = PathLoop::loop;
  // Closing the path adds the stretch from the last point back to the first, so one lap ends where
  // it began.
  mover->closed = true;
  mover->speed = 10;
  mover->set_path(route);
  const float len = mover->length();
  // The three open sides alone are 30 long, so a greater length shows that the closing stretch
  // counts.
  EXPECT_GT(len, 30.0f);
  run(len / 10.0f * 0.5);
  // Half a lap takes half of length / speed seconds and ends near the corner opposite the start,
  // about 14 units away.
  EXPECT_GT(glm::length(car->position()), 5.0f);
  run(len / 10.0f * 0.5);
  // Rounding to whole frames can shift each half by up to half a frame, 0.1 units at this speed.
  // Two halves make 0.2, within the 0.3 allowed.
  EXPECT_LT(glm::length(car->position()), 0.3f);  // once round, back at the start
  EXPECT_TRUE(mover->moving());
}

TEST_F(Movers, WheelSpinnerTurnsAtItsRateAndHoldsWhenDisabled) {
  Object* wheel = world.create("wheel");
  auto* spin = wheel->add<WheelSpinner>();
  spin->degrees_per_second = 90;
  run(0.5);
  // 90 degrees per second for half a second. The same angle is expected again after the disabled
  // half second.
  EXPECT_NEAR(glm::degrees(glm::angle(wheel->local_rotation())), 45.0f, 0.5f);
  spin->set_enabled(false);
  run(0.5);
  EXPECT_NEAR(glm::degrees(glm::angle(wheel->local_rotation())), 45.0f, 0.5f);
}

struct Car : Movers {
  Object* car = nullptr;
  CarController* controller = nullptr;
  Rigidbody* rb = nullptr;
  void SetUp() override {
    Movers::SetUp();
    car = world.create("car");
    car->set_position(Vec3(0, 0.6f, 0));
    rb = car->add<Rigidbody>();
    rb->mass = 900;
    // Pitch and roll are locked so the car stays level; the y axis is left free for steering.
    rb->freeze_rotation_x = rb->freeze_rotation_z = true;
    car->add<BoxCollider>()->size = Vec3(1.8f, 1, 4);
    controller = car->add<CarController>();
    // The box's underside starts at 0.6 - 0.5 = 0.1 above the ground, so the car has a short drop
    // before its first test.
    run(0.5);  // settle on the road
  }
};

TEST_F(Car, IgnoresFullThrottleWhileItCannotBeControlled) {
  ASSERT_TRUE(controller->grounded());
  controller->canControl = false;
  controller->accelerate(true);
  const Vec3 at = car->position();
  run(3);
  // Height is left out, since only driving along the ground matters here.
  EXPECT_LT(glm::length(Vec3(car->position().x, 0, car->position().z) - Vec3(at.x, 0, at.z)), 0.01f);
  // The throttle isn't pressed again: the controller has kept it held and acts on it once control
  // returns.
  controller->canControl = true;
  run(2);
  EXPECT_GT(car->position().z - at.z, 10.0f);
  EXPECT_GT(controller->forward_speed(), 10.0f);
}

TEST_F(Car, KinematicBodyStopsItDeadAndSteeringTurnsIt) {
  controller->accelerate(true);
  controller->steer_right(true);
  run(2);
  EXPECT_GT(car->position().x, 1.0f);  // turned towards +x while driving along +z
  // Throttle and steering are still held, so it is the kinematic body alone that stops the car.
  rb->set_kinematic(true);
  const Vec3 at = car->position();
  run(1);
  EXPECT_EQ(car->position(), at);
  EXPECT_EQ(controller->forward_speed(), 0.0f);
}

TEST_F(Car, AChaseViewSwingsBehindTheCarUnlessThePlayerLooksAround) {
  Object* eye = world.create("chase cam");
  auto* chase = eye->add<ThirdPersonCamera>();
  chase->target = car;
  chase->follow_heading = 4;
  Object* still = world.create("plain cam");
  // Keeps the default follow_heading, as a comparison: its yaw must stay at 0 through the same
  // turn.
  still->add<ThirdPersonCamera>()->target = car;
  run(0.1);
  controller->accelerate(true);
  controller->steer_right(true);
  run(2);
  controller->steer_right(false);
  run(1.5);  // it lags through the turn and catches up once the car runs straight
  const float heading = car->euler().y;
  ASSERT_GT(heading, 20.0f);
  // The remainder brings the difference into -180 to 180, so a yaw of 359 and a heading of 1 count
  // as 2 degrees apart, not 358.
  EXPECT_NEAR(std::remainder(chase->yaw() - heading, 360.0f), 0.0f, 6.0f);
  EXPECT_NEAR(still->get<ThirdPersonCamera>()->yaw(), 0.0f, 0.01f);
  // Looking around wins over the swing.
  input.set_axis("Mouse X", 1);
  const float before = chase->yaw();
  run(0.5);
  // The car still drives straight, so a camera that kept swinging behind it would hold its yaw
  // near the old value.
  EXPECT_GT(std::remainder(chase->yaw() - before, 360.0f), 30.0f);
}

struct Character : Movers {
  Object* dad = nullptr;
  ThirdPersonCharacter* character = nullptr;
  Animator* anim = nullptr;
  Object* cam = nullptr;
  void SetUp() override {
    Movers::SetUp();
    dad = world.create("dad");
    dad->set_tag("Player");
    dad->set_position(Vec3(0, 1, 0));
    auto* rb = dad->add<Rigidbody>();
    // Keeps physics from tipping the capsule over; the character still turns to face the way it
    // walks.
    rb->freeze_rotation = true;
    auto* capsule = dad->add<CapsuleCollider>();
    capsule->height = 1.8f;
    capsule->radius = 0.3f;
    anim = dad->add<Animator>();
    character = dad->add<ThirdPersonCharacter>();
    cam = world.create("cam");
    cam->set_euler(Vec3(0, 90, 0));  // looking along +x
    character->camera = cam;
    run(0.5);
  }
};

TEST_F(Character, WalksWhereTheCameraLooksAndDrivesWalkAndIdle) {
  EXPECT_TRUE(anim->get_bool("idle"));
  EXPECT_FALSE(anim->get_bool("walking"));
  input.set_axis("Vertical", 1);
  run(1);
  // The camera is turned 90 degrees about y, so forward on the stick means +x, not +z. One second
  // of walking covers about 3 units.
  EXPECT_NEAR(dad->position().x, 3.0f, 0.2f);
  EXPECT_NEAR(dad->position().z, 0.0f, 0.05f);
  EXPECT_TRUE(anim->get_bool("walking"));
  EXPECT_FALSE(anim->get_bool("idle"));
  EXPECT_GT(glm::dot(dad->forward(), Vec3(1, 0, 0)), 0.95f);
  // The stick is still pushed forward, so standing still and going back to idle come from the body
  // alone.
  dad->get<Rigidbody>()->set_kinematic(true);  // a finish zone stops the player
  const Vec3 at = dad->position();
  run(1);
  EXPECT_EQ(dad->position(), at);
  EXPECT_TRUE(anim->get_bool("idle"));
}

TEST_F(Character, ActionSpotPlaysOnThePressOrAtOnceWhenAutomatic) {
  Object* spot = box("piano", Vec3(10, 1, 0), Vec3(2, 2, 2), true);
  auto* action = spot->add<ActionSpot>();
  Object* button = world.create("action button");
  button->set_active(false);
  action->action_button = button;
  // Pressed before anyone has entered: it must be ignored, not remembered for the next visitor.
  action->press();
  EXPECT_EQ(action->actions_played(), 0);  // nobody inside
  // Puts the character in the middle of the spot, which spans 9 to 11 along x; the frames after it
  // deliver the enter.
  dad->set_position(Vec3(10, 1, 0));
  run(0.1);
  EXPECT_TRUE(action->occupied());
  EXPECT_TRUE(button->active_self());
  EXPECT_EQ(action->actions_played(), 0);  // a manual spot waits for the button
  action->press();
  EXPECT_EQ(action->actions_played(), 1);
  EXPECT_TRUE(character->acting());
  EXPECT_TRUE(anim->get_trigger("Action"));
  action->set_automatic(true);  // switched while the character stands inside: at once
  // Checked without a frame in between, so the switch itself has to play the action and hide the
  // button.
  EXPECT_EQ(action->actions_played(), 2);
  EXPECT_FALSE(button->active_self());
  // The character leaves and comes back, because the automatic action on entry needs a new enter.
  dad->set_position(Vec3(0, 1, 0));
  run(0.1);
  EXPECT_FALSE(action->occupied());
  dad->set_position(Vec3(10, 1, 0));
  run(0.1);
  EXPECT_EQ(action->actions_played(), 3);  // automatic: on entry
  action->set_automatic(false);
  // The character is still inside, so going back to manual has to show the button at once.
  EXPECT_TRUE(button->active_self());
}

}  // namespace
}  // namespace bw::test
