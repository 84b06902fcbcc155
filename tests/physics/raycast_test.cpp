#include "fixture.hpp"

namespace bw::test {
namespace {

struct Raycasts : PhysicsFixture {
  Object* ground = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    ground = world.create("ground");
    ground->add<PlaneCollider>()->size = Vec2(50, 50);
  }
};

// The roof's top face is at 1 + 0.1 = 1.1, so the ray from 3 meets it after 1.9. Without layer 8
// in the mask it goes on to the ground at 3.0, still inside the range of 3.3.
TEST_F(Raycasts, GroundProbeHonoursTheLayerMask) {
  Object* roof = box("roof", Vec3(0, 1, 0), Vec3(4, 0.2f, 4), false);
  roof->set_layer(8);
  box("zone", Vec3(0, 2, 0), Vec3(4, 0.5f, 4), true);  // a trigger in the way is never ground
  struct Case {
    const char* what;
    std::uint32_t mask;
    const char* hit;
    float distance;
  };
  for (const Case c : {Case{"everything", all_layers, "roof", 1.9f}, Case{"default layer only", 1u << 0, "ground", 3.0f},
                       Case{"nothing", 0u, nullptr, 0.0f}}) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool got = raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 3.3f, c.mask, hit);
    ASSERT_EQ(got, c.hit != nullptr);
    // A miss leaves no hit to check.
    if (!got) continue;
    EXPECT_EQ(hit.object->name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 3.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  }
}

// The same ray is cast twice: with collide it reports the zone, and by default it passes through
// to the ground.
TEST_F(Raycasts, TriggersAreHitOnlyWhenAskedFor) {
  box("zone", Vec3(0, 1, 0), Vec3(4, 0.5f, 4), true);
  RaycastHit hit;
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, all_layers, hit, QueryTriggers::collide));
  EXPECT_EQ(hit.object->name(), "zone");
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, all_layers, hit));
  EXPECT_EQ(hit.object->name(), "ground");
}

// The follow camera looks back from its pivot; an obstacle 2 behind it stops a 3-long ray at 2.
TEST_F(Raycasts, CameraPullInStopsAtTheObstacle) {
  Object* pivot = world.create("pivot");
  pivot->set_position(Vec3(5, 1.5f, 5));
  pivot->set_euler(Vec3(0, 90, 0));
  const Vec3 back = -pivot->forward();
  // The centre is 2.5 away and the box is 1 deep, so its near face is at 2.0. The wall is turned
  // with the pivot to keep that face square to the ray.
  Object* wall = box("wall", pivot->position() + back * 2.5f, Vec3(1, 3, 1), false);
  wall->set_euler(Vec3(0, 90, 0));
  RaycastHit hit;
  ASSERT_TRUE(raycast(world, pivot->position(), back, 3, all_layers, hit));
  EXPECT_EQ(hit.object, wall);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  EXPECT_NEAR(hit.distance / -1.5f, -1.333f, 1e-3f);
  // A range of 1.9 ends 0.1 short of the face.
  EXPECT_FALSE(raycast(world, pivot->position(), back, 1.9f, all_layers, hit));
}

TEST_F(Raycasts, RayFromInsideAColliderPassesThroughIt) {
  // The box reaches from y = 0 to 1, so the ray starts right at its top face and has 1.0 left to
  // the ground.
  Object* pet = box("pet", Vec3(0, 0.5f, 0), Vec3(0.8f, 1, 0.8f), false);
  body(pet, false);
  RaycastHit hit;
  ASSERT_TRUE(raycast(world, Vec3(0, 1, 0), Vec3(0, -1, 0), 3.3f, all_layers, hit));
  EXPECT_EQ(hit.object, ground);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(Raycasts, SeesObjectsMovedThisFrame) {
  Object* crate = box("crate", Vec3(20, 0.5f, 0), Vec3(1), false);
  RaycastHit hit;
  step();
  // The step above saw the crate at x = 20. The ray has to find it at its new place although no
  // step has run since.
  crate->set_position(Vec3(0, 0.5f, 0));
  world.frame(0.005);  // a frame without a physics step
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, all_layers, hit));
  EXPECT_EQ(hit.object, crate);
}

TEST_F(Raycasts, IgnoredObjectAndItsBodyAreSkipped) {
  Object* car = world.create("car");
  car->set_position(Vec3(0, 0.5f, 0));
  body(car, true);
  Object* chassis = world.create("chassis", car);
  chassis->add<BoxCollider>()->size = Vec3(2, 0.5f, 4);
  RaycastHit hit;
  // The collider sits on a child, so the hit names the child as object and the parent's Rigidbody
  // as body.
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, all_layers, hit));
  EXPECT_EQ(hit.object, chassis);
  EXPECT_EQ(hit.body, car->get<Rigidbody>());
  // Ignoring the parent also drops the colliders of its children.
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, all_layers, hit, QueryTriggers::ignore, car));
  EXPECT_EQ(hit.object, ground);
}

// A body made of several colliders: the ray names the part it hit, with that part's layer.
TEST_F(Raycasts, HitsTheRightPartOfABody) {
  Object* car = world.create("car");
  car->set_position(Vec3(0, 1, 0));
  body(car, true);
  Object* roof = world.create("roof", car);
  roof->set_local_position(Vec3(0, 0.5f, 0));
  roof->set_layer(3);
  roof->add<BoxCollider>()->size = Vec3(2, 0.2f, 2);
  Object* floor = world.create("floor", car);
  floor->set_local_position(Vec3(0, -0.5f, 0));
  floor->add<BoxCollider>()->size = Vec3(2, 0.2f, 2);
  RaycastHit hit;
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, all_layers, hit));
  EXPECT_EQ(hit.object, roof);
  // With layer 3 masked out the ray passes the roof and meets the floor, whose top is at 1 - 0.5 +
  // 0.1 = 0.6, hence 2.4.
  ASSERT_TRUE(raycast(world, Vec3(0, 3, 0), Vec3(0, -1, 0), 5, ~(1u << 3), hit));
  EXPECT_EQ(hit.object, floor);
  EXPECT_NEAR(hit.distance, 2.4f, 1e-3f);
}

// A swept sphere touches what a ray down its middle misses: a post beside the line, a wall it
// would graze. Its distance is where its centre stops, clear of the surface by the radius.
TEST_F(Raycasts, SphereCastTouchesWhatTheRayMisses) {
  box("post", Vec3(0.45f, 1.5f, -3), Vec3(0.2f, 3, 0.2f), false);  // near face 0.35 beside the line
  box("wall", Vec3(0, 1.5f, -6.5f), Vec3(4, 3, 1), false);         // face 6 behind
  box("zone", Vec3(0, 1.5f, -1), Vec3(3, 3, 0.5f), true);          // triggers stay out of it
  struct Case {
    float radius;
    const char* hit;
    float distance;
  };
  const Vec3 origin(0, 1.5f, 0);
  for (const Case c : {Case{0.3f, "wall", 5.7f}, Case{0.5f, "post", 3.0f - 0.1f - std::sqrt(0.5f * 0.5f - 0.35f * 0.35f)},
                       Case{0.01f, "wall", 5.99f}}) {
    SCOPED_TRACE(c.radius);
    RaycastHit hit;
    ASSERT_TRUE(sphere_cast(world, origin, c.radius, Vec3(0, 0, -1), 8, all_layers, hit));
    EXPECT_EQ(hit.object->name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(hit.point.z, -c.distance, 0.02f);
  }
  RaycastHit hit;
  EXPECT_FALSE(raycast(world, origin, Vec3(0, 0, -1), 5, all_layers, hit)) << "the ray passes the post";
  EXPECT_FALSE(sphere_cast(world, origin, 0.5f, Vec3(0, 0, -1), 2.5f, all_layers, hit)) << "short of the post";
  EXPECT_FALSE(sphere_cast(world, origin, 0.5f, Vec3(0, 0, -1), 8, 0u, hit)) << "no layer";
  ASSERT_TRUE(sphere_cast(world, origin, 0.3f, Vec3(0, 0, -1), 8, all_layers, hit, QueryTriggers::collide));
  EXPECT_EQ(hit.object->name(), "zone");
}

// A sphere that starts touching a wall hits it at once, so a camera never passes through what it
// overlaps.
TEST_F(Raycasts, SphereCastStartingInsideAWallHitsAtOnce) {
  box("wall", Vec3(0, 1.5f, -0.5f), Vec3(4, 3, 0.6f), false);  // faces at -0.2 and -0.8
  RaycastHit hit;
  ASSERT_TRUE(sphere_cast(world, Vec3(0, 1.5f, 0), 0.4f, Vec3(0, 0, -1), 3, all_layers, hit));
  EXPECT_EQ(hit.object->name(), "wall");
  EXPECT_LT(hit.distance, 0.05f);
}

}  // namespace
}  // namespace bw::test
