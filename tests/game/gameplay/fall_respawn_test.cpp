// Whatever leaves the world comes back where it last stood safely.
#include "game/gameplay/FallRespawn.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

struct FallRespawnTest : GameplayFixture {};

TEST_F(FallRespawnTest, ABodyFallingOffTheEdgeIsBackAtItsLastSafePlaceAtRest) {
  play(3, 1);
  h->run(0.5);
  // Beyond the ground's edge, so nothing stops the fall.
  bw::Object* o = h->world().create("Faller");
  o->set_position({150, 1, 150});
  o->add<bw::BoxCollider>();
  auto* body = o->add<bw::Rigidbody>();
  auto* guard = o->add<FallRespawn>();
  ASSERT_TRUE(h->run_until([&] { return guard->respawns() == 1; }, 5));
  EXPECT_NEAR(o->position().x, 150, 1e-3);
  EXPECT_NEAR(o->position().z, 150, 1e-3);
  EXPECT_GT(o->position().y, 1.0f);
  EXPECT_EQ(body->velocity(), bw::Vec3(0, 0, 0));
}

TEST_F(FallRespawnTest, TheSafePlaceFollowsTheObjectWhileItStandsAndNotWhileItFalls) {
  play(3, 1);
  h->run(0.5);
  bw::Object* o = h->world().create("Walker");
  o->set_position({0, 0, 0});
  auto* guard = o->add<FallRespawn>();
  h->run(0.2);
  o->set_position({10, 0, 5});  // walked on
  h->run(0.7);
  o->set_position({10, -3, 5});  // falling, above the kill height: not a safe place
  h->run(0.7);
  o->set_position({10, -20, 5});
  h->step();
  EXPECT_EQ(guard->respawns(), 1);
  EXPECT_NEAR(o->position().x, 10, 1e-3);
  EXPECT_NEAR(o->position().y, 0.5, 1e-3);
}

// The family, the dogs and the car carry the guard in the gameplay scene, with its fade.
TEST_F(FallRespawnTest, TheSonBackFromAFallInALevelSeesTheFade) {
  play(3, 1);
  h->run(2.5);
  bw::Object* son = h->find("/Actors/Son");
  ASSERT_TRUE(son->active_in_hierarchy());
  const bw::Vec3 stood = son->position();
  son->set_position({stood.x, -30, stood.z});
  h->step();
  EXPECT_LT(glm::distance(son->position(), stood), 1.0f);
  EXPECT_TRUE(h->active("/OverlayCanvas/RespawnFade"));
  h->run(1);
  EXPECT_FALSE(h->active("/OverlayCanvas/RespawnFade")) << "a short fade";

  // Paused just after a fall, the black still goes: it must not lie over the pause dialog.
  son->set_position({stood.x, -30, stood.z});
  h->step();
  gsh()->pause_game_play();
  h->run(0.6);
  ASSERT_DOUBLE_EQ(time_scale(), 0.001);
  h->run(1);
  EXPECT_FALSE(h->active("/OverlayCanvas/RespawnFade"));
}

}  // namespace
}  // namespace brightwood::test
