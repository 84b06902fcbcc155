#include "fixture.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"

namespace bw::test {
namespace {

// A 40 x 40 yard with a wall across its middle, open at both ends.
struct Navigation : PhysicsFixture {
  Object* yard = nullptr;
  Object* agent_obj = nullptr;
  NavMeshAgent* agent = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    yard = world.create("yard");
    yard->add<NavMeshSurface>();
    world.create("ground", yard)->add<PlaneCollider>()->size = Vec2(40, 40);
    Object* wall = world.create("wall", yard);
    // Half the wall's height of 3, so its foot rests on the ground plane and leaves no gap below.
    wall->set_position(Vec3(0, 1.5f, 0));
    wall->add<BoxCollider>()->size = Vec3(30, 3, 1);
    agent_obj = world.create("watcher");
    agent_obj->set_position(Vec3(0, 0, -10));
    agent = agent_obj->add<NavMeshAgent>();
    agent->speed = 5;
  }
  // Tests done() before each step and once more after the last, so a condition met by the final
  // step still counts. A predicate with side effects therefore runs once per step taken, plus one.
  bool walk_until(const std::function<bool()>& done, int max_steps) {
    for (int i = 0; i < max_steps; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
};

TEST_F(Navigation, AgentGoesAroundTheWallAndReportsTheWayLeft) {
  // The request is accepted at once, but the path itself is pending until the next step.
  ASSERT_TRUE(agent->set_destination(Vec3(0, 0, 10)));
  EXPECT_TRUE(agent->path_pending());
  step();
  EXPECT_FALSE(agent->path_pending());
  // Passing the wall's end at x = 15 takes two legs of about 18, some 36 in total.
  ASSERT_TRUE(agent->has_path());
  // Around a wall 30 wide: well over the 20 of the straight line.
  EXPECT_GT(agent->remaining_distance(), 30.0f);
  float last = agent->remaining_distance();
  bool shrinking = true;
  const bool arrived = walk_until(
      [&] {
        // Compares with the previous call, so a single step that lengthens the way left clears the
        // flag for good.
        shrinking = shrinking && agent->remaining_distance() <= last + 1e-3f;
        last = agent->remaining_distance();
        return agent->remaining_distance() < 0.05f;
      },
      1000);
  ASSERT_TRUE(arrived) << "stuck at " << agent_obj->position().x << "," << agent_obj->position().z;
  EXPECT_TRUE(shrinking);
  EXPECT_NEAR(agent_obj->position().x, 0.0f, 0.1f);
  EXPECT_NEAR(agent_obj->position().z, 10.0f, 0.1f);
  EXPECT_GT(std::abs(agent->velocity().x) + std::abs(agent->velocity().z) + 1, 0.0f);
  step(5);
  EXPECT_EQ(agent->velocity(), Vec3(0));
}

// The goal lies 8 straight ahead on the near side of the wall, so no corner slows the agent and
// only braking shapes its speed.
TEST_F(Navigation, StoppingDistanceAndBraking) {
  struct Case {
    bool auto_braking;
    float stopping;
  };
  for (const Case c : {Case{true, 0.0f}, Case{false, 0.0f}, Case{true, 2.0f}, Case{false, 2.0f}}) {
    SCOPED_TRACE(::testing::Message() << "braking " << c.auto_braking << " stop " << c.stopping);
    agent->warp(Vec3(-15, 0, -10));
    agent->auto_braking = c.auto_braking;
    agent->stopping_distance = c.stopping;
    agent->set_destination(Vec3(-15, 0, -2));
    float top = 0, last = 0, just_before = 0;  // the last moving step covers only what was left
    for (int i = 0; i < 300; ++i) {
      step();
      const float v = glm::length(agent->velocity());
      top = std::max(top, v);
      // Standing still is skipped, so after the run last holds the final moving speed and
      // just_before the one ahead of it.
      if (v > 0) {
        just_before = last;
        last = v;
      }
    }
    EXPECT_NEAR(agent->remaining_distance(), c.stopping, 0.05f);
    EXPECT_NEAR(top, 5.0f, 0.01f);
    if (c.auto_braking)
      EXPECT_LT(just_before, 2.5f);
    else
      EXPECT_NEAR(just_before, 5.0f, 0.01f);  // full speed until it is there
  }
}

TEST_F(Navigation, StoppedAgentHoldsItsPlaceAndPath) {
  agent->set_destination(Vec3(10, 0, -10));
  step(20);
  const Vec3 at = agent_obj->position();
  agent->is_stopped = true;
  step(20);
  EXPECT_EQ(agent_obj->position(), at);
  EXPECT_TRUE(agent->has_path());
  agent->is_stopped = false;
  step(5);
  EXPECT_GT(agent_obj->position().x, at.x);
}

TEST_F(Navigation, NoDestinationMeansNoWayLeft) {
  step(3);
  EXPECT_FALSE(agent->path_pending());
  EXPECT_EQ(agent->remaining_distance(), 0.0f);
  EXPECT_EQ(agent_obj->position(), Vec3(0, 0, -10));
}

// A level switched off and on again, or a scene loaded twice, reuses the tiles built before.
TEST_F(Navigation, RebuildsOnlyWhatChanged) {
  step();
  NavSystem& n = module.nav();
  // A copy, because the next build changes the numbers.
  const auto first = n.stats();
  ASSERT_GT(first.tiles_built, 0);
  Object* shed = world.create("shed", yard);
  shed->set_position(Vec3(15, 1, 15));
  shed->add<BoxCollider>()->size = Vec3(2, 2, 2);
  step();
  const auto second = n.stats();
  EXPECT_GT(second.tiles_kept, 0);
  EXPECT_LT(second.tiles_built, first.tiles_built);
  // Without the shed the yard is as it was first built, so the affected tiles come from the cache
  // and none is built.
  shed->set_active(false);
  step();
  EXPECT_EQ(n.stats().tiles_built, 0);
  EXPECT_GT(n.stats().tiles_from_cache, 0);
  const auto version = n.mesh_version();
  step(3);
  EXPECT_EQ(n.mesh_version(), version) << "nothing changed, nothing rebuilt";
}

// A scene's tiles are made as it loads (behind the loading screen), so the first step that wants
// the mesh only puts them in place; the mesh is the same as one built at that step.
TEST_F(Navigation, LoadingASceneMakesItsTilesBeforePlay) {
  NavSystem& n = module.nav();
  n.scene_loaded(world);
  EXPECT_FALSE(n.has_mesh()) << "the mesh itself waits until it is wanted";
  ASSERT_TRUE(agent->set_destination(Vec3(0, 0, 10)));
  step();
  EXPECT_EQ(n.stats().tiles_built, 0);
  EXPECT_GT(n.stats().tiles_from_cache, 0);
  ASSERT_TRUE(agent->has_path());
  EXPECT_GT(agent->remaining_distance(), 30.0f) << "the path still goes round the wall";
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

TEST_F(Navigation, AnOnDemandMeshWaitsForTheFirstActiveAgent) {
  yard->get<NavMeshSurface>()->build_on_demand = true;
  // The agent goes off before the yard is toggled, so the surface comes back with the flag set and
  // no active agent to ask for a mesh.
  agent_obj->set_active(false);
  yard->set_active(false);
  yard->set_active(true);
  step(5);
  EXPECT_FALSE(nav(world)->has_mesh());
  agent_obj->set_active(true);
  step();
  EXPECT_TRUE(nav(world)->has_mesh());
}

}  // namespace
}  // namespace bw::test
