/*
 * Drives single rigid bodies through the physics step and checks the velocity, position or
 * rotation they end with. Most cases build a box and a body with the fixture's helpers, advance
 * the world in frames of 0.02 s and compare with a value worked out by hand. The last case writes
 * scene files to a temporary directory and checks that component fields arrive in the world.
 */
#include <fstream>

#include "fixture.hpp"
#include "platform/scene/scene_file.hpp"

namespace bw::test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, MakingAMovingBodyKinematicStopsItDead) {
  Object* o = box("cart", Vec3(0, 0, 0), Vec3(1), false);
  Rigidbody* rb = body(o, false);
  rb->set_velocity(Vec3(5, 0, 0));
  step(10);
  const float x = o->position().x;
  // Ten steps of 0.02 s at 5 units per second cover 5 * 0.2 = 1.
  EXPECT_NEAR(x, 1.0f, 0.05f);
  rb->set_kinematic(true);
  step(10);
  EXPECT_FLOAT_EQ(o->position().x, x);
  EXPECT_EQ(rb->velocity(), Vec3(0));
}

TEST_F(Bodies, DragSlowsAsACoefficientPerSecond) {
  Object* o = box("puck", Vec3(0), Vec3(1), false);
  Rigidbody* rb = body(o, false);
  rb->linear_damping = 4;
  rb->set_velocity(Vec3(10, 0, 0));
  step();
  // Damping divides the velocity by 1 + damping * step: 10 / 1.08 is about 9.26. Taking 4 * 0.02
  // of it away instead would give 9.2, outside the tolerance.
  EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 4 * 0.02f), 1e-3f);
}

TEST_F(Bodies, ForceModes) {
  struct Case {
    ForceMode mode;
    float expected_dv;  // mass 2, push 10 along x, one step
  };
  // With mass 2 and a step of 0.02 s, force gives 10 / 2 * 0.02 = 0.1. Acceleration ignores the
  // mass (10 * 0.02 = 0.2), impulse ignores the step (10 / 2 = 5) and velocity_change ignores
  // both.
  for (const Case c : {Case{ForceMode::force, 0.1f}, Case{ForceMode::acceleration, 0.2f}, Case{ForceMode::impulse, 5.0f},
                       Case{ForceMode::velocity_change, 10.0f}}) {
    Object* o = box("b", Vec3(0, 0, 100), Vec3(1), false);
    Rigidbody* rb = body(o, false);
    rb->mass = 2;
    rb->add_force(Vec3(10, 0, 0), c.mode);
    step();
    EXPECT_NEAR(rb->velocity().x, c.expected_dv, 1e-4f) << static_cast<int>(c.mode);
    world.destroy(o);
    step();
  }
}

TEST_F(Bodies, GameCodeMovingADynamicBodyTeleportsIt) {
  Object* o = box("pet", Vec3(0), Vec3(1), false);
  body(o, false);
  step();
  o->set_position(Vec3(3, 0, 0));
  step();
  EXPECT_NEAR(o->position().x, 3.0f, 1e-4f);
}

TEST_F(Bodies, FreezeRotationKeepsItUpright) {
  Object* ground = box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
  Object* o = box("capsule", Vec3(0, 2, 0), Vec3(1), false);
  Rigidbody* rb = body(o, false, true);
  rb->freeze_rotation = true;
  rb->add_torque(Vec3(50, 0, 50), ForceMode::impulse);
  step(30);
  EXPECT_LT(glm::angle(o->rotation()), 1e-3f);
  (void)ground;
}

TEST_F(Bodies, PhysicsNearlyStopsAtTimeScaleOneThousandth) {
  Object* o = box("ball", Vec3(0, 10, 0), Vec3(1), false);
  body(o, false, true);
  world.time().time_scale = 0.001;
  for (int i = 0; i < 120; ++i) world.frame(1.0 / 60.0);  // 2 s of real time: 0.002 s of game time
  // 0.002 s is a tenth of one 0.02 s step, so no step has run yet and the height is still exactly
  // 10.
  EXPECT_FLOAT_EQ(o->position().y, 10.0f);
  world.time().time_scale = 1;
  world.frame(0.1);
  EXPECT_LT(o->position().y, 10.0f);
}

TEST_F(Bodies, SceneFilesDeclareColliderAndBodyFields) {
  const auto dir = std::filesystem::temp_directory_path() / "bw_physics_scene";
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream(dir / "scenes/a.json") << R"({"objects": [
      {"name": "Car", "components": [{"type": "Rigidbody", "mass": 900, "is_kinematic": true, "linear_damping": 0.5},
                                     {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0]}]},
      {"name": "Spot", "components": [{"type": "SphereCollider", "radius": 3, "is_trigger": true},
                                      {"type": "CapsuleCollider", "direction": "z", "height": "tall"}]}]})";
  }
  const auto errors = load_scene_file(world, dir, "scenes/a.json");
  // Only the capsule's height is wrong, text where a number belongs, so there is exactly one error
  // and it names that field.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text().find("height"), std::string::npos) << errors[0].text();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // loader opens it.
  std::ofstream(dir / "scenes/b.json") << R"({"objects": [
      {"name": "Car", "components": [{"type": "Rigidbody", "mass": 900, "is_kinematic": true},
                                     {"type": "BoxCollider", "size": [2, 1, 4]}]}]})";
  ASSERT_TRUE(load_scene_file(world, dir, "scenes/b.json").empty());
  Object* car = world.find("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->get<Rigidbody>()->mass, 900.0f);
  EXPECT_TRUE(car->get<Rigidbody>()->is_kinematic);
  EXPECT_EQ(car->get<BoxCollider>()->size, Vec3(2, 1, 4));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bw::test
