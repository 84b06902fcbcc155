// The dog: input shaping along the camera's view, the ground probe (falls, ledges, water),
// flying, dying and the hit volumes.
#include <algorithm>

#include "game/actors/CameraManagerAnim.hpp"
#include "game/actors/DeerControllers.hpp"
#include "game/actors/DeerStates.hpp"
#include "game/actors/PlayerController.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/game/actors/actor_fixture.hpp"

namespace brightwood::test {
namespace {

// Each test loads a fresh scene from this JSON, feeds it axis input or direct calls, runs
// simulated frames, and then reads the dog's fields, its rigidbody and its animator. The height
// decides whether the ground probe reaches the floor, and without a camera the camHolder entry is
// left out, so the dog steers by its own forward. The head has a switched-off trigger box while
// the leg has no collider, a difference the hit volume test depends on. Text in extra follows the
// dog's closing brace, so it has to begin with a comma.
std::string dog_scene(float height, bool camera, const std::string& extra = "") {
  const std::string cam = camera ? R"("camHolder": "#rig",)" : "";
  return std::string(ground_json) + R"(,
    {"name": "Rig", "id": "rig", "components": [{"type": "CameraManagerAnim"}]},
    {"name": "Dog", "tag": "Pet", "transform": {"position": [0, )" +
         std::to_string(height) + R"(, 0]},
     "components": [
       {"type": "Rigidbody", "mass": 25, "freeze_rotation": true},
       {"type": "CapsuleCollider", "radius": 0.3, "height": 1.0, "direction": "z", "center": [0, 0.4, 0]},
       {"type": "Animator", "parameters": [{"name": "vertical", "type": "float"}, {"name": "Died", "type": "trigger"}]},
       {"type": "DeerStates"},
       {"type": "DeerControllers", "moveSpeed": 1, )" +
         cam + R"( "states": "/Dog", "head": "./Head", "leg": "./Leg",
        "headColliderTime": 0.5, "legColliderTime": 1, "bothColliderTime": 1.5}],
     "children": [
       {"name": "Head", "components": [{"type": "BoxCollider", "enabled": false, "is_trigger": true}]},
       {"name": "Leg"}]})" +
         extra;
}

struct DogTest : ActorScene {
  DeerControllers* dog() const { return get<DeerControllers>("/Dog"); }
  bw::Vec3 velocity() const { return get<bw::Rigidbody>("/Dog")->velocity(); }
};

// One row of stick input and the result expected once the dog has settled. Only x and z of the
// velocity are compared, so the y given in a row has no effect.
struct InputCase {
  float vertical, horizontal;
  bool camera, in_house;
  float move_amount;
  bw::Vec3 velocity;  // with moveSpeed 1, the camera looking along +z
};

TEST_F(DogTest, JoystickShapingAlongTheCameraView) {
  const InputCase cases[] = {
      {0.7f, 0.7f, true, false, 0.7f, {0, 0, 0.7f * 3 * 0.7f}},  // sideways short of full counts 0
      {1.0f, 0.0f, true, false, 1.0f, {0, 0, 5}},                // factor 5 from 0.75
      {0.74f, 0.0f, true, false, 0.74f, {0, 0, 0.74f * 3 * 0.74f}},
      {0.75f, 0.0f, true, false, 0.75f, {0, 0, 0.75f * 5 * 0.75f}},  // 0.75 already runs
      {-1.0f, 0.0f, true, false, 1.0f, {0, 0, -0.5f * 3}},           // backwards halved, factor 3
      {0.0f, 1.0f, true, false, 1.0f, {0, 0, 0}},                    // full sideways: walks on the spot
      {1.0f, 0.0f, true, true, 0.72f, {0, 0, 0.72f * 3 * 0.72f}},    // indoors capped at 0.72
      {0.0f, 1.0f, true, true, 0.0f, {0, 0, 0}},                     // indoors full sideways is capped too, so short of full
      {0.0f, -1.0f, true, true, 0.72f, {0, 0, 0}},                   // the cap leaves the other side alone
      {0.5f, 0.0f, false, false, 0.5f, {0, 0, 0.5f}},                // no camera: the dog's own forward
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " horizontal " << c.horizontal << " camera " << c.camera
                                    << " indoors " << c.in_house);
    const std::string house =
        R"(, {"name": "House", "tag": "Dummy", "components": [{"type": "BoxCollider", "is_trigger": true, "size": [10, 4, 10]}]})";
    load(dog_scene(0, c.camera, c.in_house ? house : ""));
    h->set_axis("Vertical", c.vertical);
    h->set_axis("Horizontal", c.horizontal);
    frames(12);
    EXPECT_EQ(dog()->inHouse, c.in_house);
    EXPECT_TRUE(dog()->onGround());
    EXPECT_NEAR(dog()->moveAmount, c.move_amount, 1e-4f);
    EXPECT_NEAR(velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(velocity().z, c.velocity.z, 1e-3f);
    if (c.in_house) {
      EXPECT_LE(get<bw::Animator>("/Dog")->get_float("vertical"), 0.72f + 1e-4f);
    }
  }
}

TEST_F(DogTest, ADogAboveTheGroundFallsUnderGravityAndLands) {
  // Within a step it stands at once; from higher up it falls, never dropping more in a frame than
  // gravity gives, and lands on the ground.
  struct Case {
    float height;
    bool grounded_at_once;
  };
  for (const Case c : {Case{0.3f, true}, Case{2.7f, false}, Case{2.9f, false}, Case{6.0f, false}}) {
    SCOPED_TRACE(c.height);
    load(dog_scene(c.height, true));
    frames(1);
    EXPECT_EQ(dog()->onGround(), c.grounded_at_once);
    EXPECT_EQ(get<DeerStates>("/Dog")->onGround, c.grounded_at_once);
    EXPECT_EQ(get<bw::Animator>("/Dog")->get_bool("onAir"), !c.grounded_at_once);
    float y = find("/Dog")->position().y, worst = 0;
    for (int i = 0; i < 150 && !dog()->onGround(); ++i) {
      frames(1);
      worst = std::max(worst, y - find("/Dog")->position().y);
      y = find("/Dog")->position().y;
    }
    EXPECT_TRUE(dog()->onGround());
    EXPECT_NEAR(find("/Dog")->position().y, 0.0f, 1e-3f);
    // Free fall from 6 reaches 10.9 units a second: under 0.2 a frame, and nothing like a snap.
    EXPECT_LT(worst, 0.25f);
  }
}

// A ledge 5 high whose edge runs along z = 0, the ground at its foot.
std::string ledge_scene(float z, const std::string& extra = "") {
  return dog_scene(5, true,
                   R"(, {"name": "Ledge", "transform": {"position": [0, 2.5, -5]},
                         "components": [{"type": "BoxCollider", "size": [20, 5, 10]}]})" +
                       extra) +
         R"(, {"name": "Start", "transform": {"position": [0, 5, )" + std::to_string(z) + "]}}";
}

TEST_F(DogTest, OffALedgeTheDogFallsAndNeverHangsOnTheEdge) {
  // Running off falls smoothly; creeping to the edge at a third of the stick walks on over it
  // instead of leaving the dog on the edge where no input moves it.
  struct Case {
    float stick, start_z;
  };
  for (const Case c : {Case{1.0f, -1.5f}, Case{0.33f, -0.4f}}) {
    SCOPED_TRACE(c.stick);
    load(ledge_scene(c.start_z));
    find("/Dog")->set_position({0, 5, c.start_z});
    frames(2);
    ASSERT_TRUE(dog()->onGround());
    h->set_axis("Vertical", c.stick);
    float y = find("/Dog")->position().y, worst = 0;
    for (int i = 0; i < 600 && !(y < 0.01f && dog()->onGround()); ++i) {
      frames(1);
      worst = std::max(worst, y - find("/Dog")->position().y);
      y = find("/Dog")->position().y;
    }
    EXPECT_NEAR(y, 0.0f, 0.01f) << "at the foot of the ledge, at z " << find("/Dog")->position().z;
    EXPECT_GT(find("/Dog")->position().z, 0.3f);
    EXPECT_TRUE(dog()->onGround());
    EXPECT_LT(worst, 0.25f) << "the largest drop in one frame";
  }
}

TEST_F(DogTest, WaterIsNotGround) {
  // A pond's solid volume on the water layer: the dog bumps into its side and a probe above it
  // finds the ground under the water, not the surface.
  const std::string pond =
      R"(, {"name": "Pond", "layer": 4, "transform": {"position": [0, 0.5, 4]},
            "components": [{"type": "BoxCollider", "size": [6, 1, 4]}]})";
  load(dog_scene(0, true, pond));
  h->set_axis("Vertical", 1);
  seconds(3);
  EXPECT_LT(find("/Dog")->position().z, 2.0f - 0.2f) << "stopped at the pond's edge";
  EXPECT_NEAR(find("/Dog")->position().y, 0.0f, 0.01f);
  h->set_axis("Vertical", 0);
  find("/Dog")->set_position({0, 0.9f, 4});  // inside the pond's volume, as if dropped in
  frames(1);
  EXPECT_FALSE(dog()->GroundCheck()) << "the surface 0.1 below is water";
}

TEST_F(DogTest, AirborneDogKeepsItsVelocityUndampedAndCannotTakeOff) {
  load(dog_scene(6, true));
  // Height 6 is beyond the probe's reach, so this sideways speed has to survive both full forward
  // input and the damping used elsewhere.
  get<bw::Rigidbody>("/Dog")->set_velocity({2, 0, 0});
  h->set_axis("Vertical", 1);
  frames(2);
  EXPECT_FALSE(dog()->onGround());
  EXPECT_EQ(get<bw::Rigidbody>("/Dog")->linear_damping, 0.0f);
  EXPECT_NEAR(velocity().x, 2.0f, 1e-3f) << "no steering in the air";
  dog()->FlyBtnPress();
  EXPECT_EQ(dog()->curState, DeerState::normal);
  EXPECT_FALSE(dog()->flyInput);
}

// Jump leaps where the dog is given a leap (jumpSpeed): running at a bar too high to step over,
// it clears it and lands beyond with its run's speed; without one it stops at the bar.
TEST_F(DogTest, JumpLeapsOverALowBarOnlyWithALeapAndOnlyFromTheGround) {
  const std::string bar =
      R"(, {"name": "Bar", "transform": {"position": [0, 0.2, 3]}, "components": [{"type": "BoxCollider", "size": [4, 0.4, 0.1]}]})";
  for (const float leap : {0.0f, 6.0f}) {
    SCOPED_TRACE(leap);
    load(dog_scene(0, true, bar));
    dog()->jumpSpeed = leap;
    frames(2);
    h->set_axis("Vertical", 1);
    for (int i = 0; i < 200 && find("/Dog")->position().z < 1.9f; ++i) frames(1);
    dog()->Jump();
    if (leap > 0) {
      EXPECT_EQ(dog()->curState, DeerState::onAir);
      EXPECT_GT(velocity().y, 5.0f);
      const bw::Vec3 v = velocity();
      frames(1);
      dog()->Jump();  // in the air: no second leap
      EXPECT_LT(velocity().y, v.y);
    } else {
      EXPECT_EQ(dog()->curState, DeerState::normal);
    }
    frames(90);
    EXPECT_EQ(dog()->curState, DeerState::normal);
    EXPECT_TRUE(dog()->onGround());
    EXPECT_NEAR(find("/Dog")->position().y, 0.0f, 1e-3f);
    if (leap > 0)
      EXPECT_GT(find("/Dog")->position().z, 3.5f) << "over the bar";
    else
      EXPECT_LT(find("/Dog")->position().z, 2.6f) << "stopped by the bar";
  }
}

TEST_F(DogTest, FlyingTogglesOnTheGroundAndAlwaysLandsInNormal) {
  load(dog_scene(0, true));
  frames(2);
  dog()->FlyBtnPress();
  EXPECT_EQ(dog()->curState, DeerState::flying);
  EXPECT_TRUE(dog()->flyInput);
  // Taking off needs ground, but leaving flight does not: at height 20 the second press still
  // returns to normal.
  find("/Dog")->set_position({0, 20, 0});
  dog()->FlyBtnPress();
  EXPECT_EQ(dog()->curState, DeerState::normal);
  EXPECT_FALSE(dog()->flyInput);
}

TEST_F(DogTest, DieFreezesAndReviveRunsAtThirtyThree) {
  load(dog_scene(0, true));
  h->set_axis("Vertical", 1);
  frames(6);
  const bw::Vec3 before = velocity();
  dog()->Die();
  EXPECT_TRUE(dog()->isDead);
  EXPECT_EQ(dog()->moveSpeed, 0.0f);
  EXPECT_TRUE(get<bw::Animator>("/Dog")->get_trigger("Died"));
  // With moveSpeed at 0, steering would pull the velocity to zero. Finding the old speed
  // afterwards shows that a dead dog's velocity is no longer written, although its input is.
  h->set_axis("Vertical", 0.2f);
  frames(3);
  EXPECT_NEAR(velocity().z, before.z, 0.05f) << "the body keeps what it had";
  EXPECT_NEAR(dog()->vertical, 0.2f, 1e-6f) << "input still read";
  dog()->Revive();
  EXPECT_FALSE(dog()->isDead);
  EXPECT_EQ(dog()->moveSpeed, 33.0f);
  h->set_axis("Vertical", 1);
  frames(6);
  // Revive sets its own speed instead of restoring the scene's 1, and full input brings factor 5,
  // so 33 * 5 = 165.
  EXPECT_NEAR(velocity().z, 33.0f * 5, 0.01f);
  dog()->RunBtn(true);
  EXPECT_EQ(dog()->moveSpeed, 11.0f);
  EXPECT_TRUE(dog()->runBtn);
  dog()->RunBtn(false);
  EXPECT_EQ(dog()->moveSpeed, 6.0f);
}

TEST_F(DogTest, WhileTheBallGameRollsTheStickSteersTheBallNotTheDog) {
  load(dog_scene(0, true, R"(, {"name": "Ball", "transform": {"position": [5, 0.3, 0]},
      "components": [{"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody"},
                     {"type": "PlayerController", "speed": 9}]})"));
  auto* ball = get<PlayerController>("/Ball");
  h->set_axis("Vertical", 1);
  frames(6);
  EXPECT_GT(velocity().z, 4.0f) << "before the first roll the dog walks";
  ball->forward(1);
  frames(6);
  EXPECT_NEAR(velocity().z, 0.0f, 1e-3f);
  EXPECT_GT(get<bw::Rigidbody>("/Ball")->velocity().z, 0.5f);
  ball->forward(0);  // stopped, the game is still on
  frames(6);
  EXPECT_NEAR(velocity().z, 0.0f, 1e-3f);
  ball->count = 12;  // won: the dog is the player's again
  frames(6);
  EXPECT_GT(velocity().z, 4.0f);
}

TEST_F(DogTest, TheRunButtonPlaysTheWalkTwentyTimesOver) {
  for (bool run : {false, true}) {
    SCOPED_TRACE(run ? "running" : "walking");
    load(dog_scene(0, true));
    frames(1);  // the controller's start clears the run button
    dog()->RunBtn(run);
    h->set_axis("Vertical", 1);
    h->run(3);
    EXPECT_NEAR(get<bw::Animator>("/Dog")->get_float("vertical"), run ? 20.0f : 1.0f, run ? 0.2f : 0.01f);
  }
}

TEST_F(DogTest, HitVolumesSwitchOnForTheirTimeAndNeedEveryCollider) {
  load(dog_scene(0, true));
  auto* head = get<bw::BoxCollider>("/Dog/Head");
  // A request for both volumes is all or nothing: as the leg lacks a collider, the head must stay
  // off too.
  dog()->ColliderEnable("Both");  // the leg has no volume
  EXPECT_FALSE(head->enabled());
  dog()->ColliderEnable("Tail");
  EXPECT_FALSE(head->enabled());
  dog()->ColliderEnable("Head");
  EXPECT_TRUE(head->enabled());
  // 0.4 s lies within the headColliderTime of 0.5, and the further 0.15 s brings the total to
  // 0.55, just past it.
  seconds(0.4);
  EXPECT_TRUE(head->enabled());
  seconds(0.15);
  EXPECT_FALSE(head->enabled());
}

TEST_F(DogTest, LookDragTurnsTheDogOnTheSpotAndPlaysTheWalk) {
  load(dog_scene(0, true));
  dog()->lionRotateSpeed = 90;
  h->set_axis("Mouse X", 1);
  // 90 degrees a second for half a second gives 45. One frame is worth 1.5 degrees, so the
  // tolerance of 2 allows for one frame more or less.
  frames(30);  // half a second
  EXPECT_NEAR(find("/Dog")->euler().y, 45.0f, 2.0f);
  EXPECT_NEAR(dog()->moveAmount, 0.75f, 1e-4f) << "the turning share is capped at 0.75";
  EXPECT_GT(get<bw::Animator>("/Dog")->get_float("vertical"), 0.5f);
}

}  // namespace
}  // namespace brightwood::test
