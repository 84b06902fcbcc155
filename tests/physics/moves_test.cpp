// What physics learns from moved objects: the scene marks what moved, and the step looks only
// at those, so everything moved by a script, a parent or a new body must still be seen.
#include <functional>

#include "fixture.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

// Turns the marked objects into names, keeping their order, so that a failed comparison prints
// readable text.
std::vector<std::string> names(const std::vector<Object*>& objects) {
  std::vector<std::string> out;
  for (const Object* o : objects) out.push_back(o->name());
  return out;
}

TEST(MovedMarks, EveryTransformSetterMarksTheUppermostMovedObjectOnce) {
  World world;
  // Marks are kept only after this call; the next test covers a world without it.
  world.track_moves();
  Object* root = world.create("root");
  Object* mid = world.create("mid", root);
  Object* leaf = world.create("leaf", mid);
  Object* other = world.create("other");
  // Throws away marks left by building the hierarchy, so the first row sees only its own move.
  world.take_moved();
  struct Case {
    const char* what;
    std::function<void()> move;
    Log expected;
  };
  // The rows share one hierarchy and run in order, so each starts from the places the earlier ones
  // left. That does no harm, because only the marks are compared.
  const std::vector<Case> cases = {
      {"local position", [&] { leaf->set_local_position(Vec3(1, 0, 0)); }, {"leaf"}},
      {"local rotation", [&] { leaf->set_local_rotation(quat_from_euler(Vec3(0, 30, 0))); }, {"leaf"}},
      {"local euler", [&] { leaf->set_local_euler(Vec3(0, 45, 0)); }, {"leaf"}},
      {"local scale", [&] { leaf->set_local_scale(Vec3(2)); }, {"leaf"}},
      {"world position", [&] { leaf->set_position(Vec3(0, 3, 0)); }, {"leaf"}},
      {"world rotation", [&] { leaf->set_rotation(quat_from_euler(Vec3(10, 0, 0))); }, {"leaf"}},
      {"look at and translate", [&] { leaf->look_at(Vec3(5, 0, 5)), leaf->translate(Vec3(1, 0, 0)); }, {"leaf"}},
      {"parent and child both moved: only the parent",
       [&] { leaf->translate(Vec3(1, 0, 0)), mid->translate(Vec3(1, 0, 0)); },
       {"mid"}},
      {"two branches", [&] { other->translate(Vec3(1, 0, 0)), root->translate(Vec3(1, 0, 0)); }, {"other", "root"}},
      {"new parent", [&] { leaf->set_parent(other, false); }, {"leaf"}},
      {"moved then destroyed",
       [&] {
         // Made and moved inside the row. The frame lets the destruction finish before the marks
         // are taken, and no pointer to the dead object may be handed out.
         Object* gone = world.create("gone");
         gone->translate(Vec3(1, 0, 0));
         world.destroy(gone);
         world.frame(0.02);
       },
       {}},
      {"nothing moved", [] {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.move();
    EXPECT_EQ(names(world.take_moved()), c.expected);
    // Taking the list also clears the flag on the objects, otherwise a later move of the same
    // object could go unnoticed.
    EXPECT_FALSE(leaf->moved() || mid->moved() || root->moved() || other->moved());
    EXPECT_EQ(names(world.take_moved()), Log{});  // each move is handed out once
  }
}

TEST(MovedMarks, AWorldThatDoesNotTrackMovesMarksNothing) {
  World world;
  Object* o = world.create("o");
  o->set_position(Vec3(1, 2, 3));
  EXPECT_FALSE(o->moved());
  EXPECT_EQ(world.take_moved(), std::vector<Object*>{});
}

// A kinematic player at the origin is the only body to begin with. The first step puts it into
// physics before a test adds still colliders around it.
struct StillScene : PhysicsFixture {
  Object* player = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    player = box("player", Vec3(0, 0, 0), Vec3(1, 1, 1), false, "Player");
    body(player, true);
    step();
  }
  bool ray_hits(const std::string& name, Vec3 from) {
    RaycastHit hit;
    // Looks straight down for 10 units and counts triggers as hits, so volumes can be found too.
    // The hit is read only when the ray met something, as the && stops early otherwise.
    return raycast(world, from, Vec3(0, -1, 0), 10, all_layers, hit, QueryTriggers::collide) && hit.object->name() == name;
  }
};

// A volume without a body sits still in Bullet until something in the scene moves it; each way
// of moving it brings it onto the player and back off.
TEST_F(StillScene, VolumesMovedByScriptsParentsOrScaleEnterAndLeave) {
  struct Case {
    const char* what;
    std::function<void(Object&zone, Object&holder)> onto, off;
  };
  // Every onto brings the zone over the origin. Turning the holder by 180 degrees takes the zone
  // from 20 to -20, and the shift by 20 brings it to 0. A scale of 25 makes the zone 50 wide, so
  // from its place at 20 it reaches from -5 to 45 and covers the player. Below the dock at -20 its
  // local 20 lands on 0.
  const std::vector<Case> cases = {
      {"the volume itself", [](Object& z, Object&) { z.set_position(Vec3(0, 0, 0)); },
       [](Object& z, Object&) { z.set_position(Vec3(20, 0, 0)); }},
      {"its parent", [](Object&, Object& h) { h.set_position(Vec3(-20, 0, 0)); },
       [](Object&, Object& h) { h.set_position(Vec3(0, 0, 0)); }},
      {"its parent turned", [](Object&, Object& h) { h.set_euler(Vec3(0, 180, 0)), h.translate(Vec3(20, 0, 0)); },
       [](Object&, Object& h) { h.set_euler(Vec3(0, 0, 0)), h.translate(Vec3(-20, 0, 0)); }},
      {"its own scale", [](Object& z, Object&) { z.set_local_scale(Vec3(25)); },
       [](Object& z, Object&) { z.set_local_scale(Vec3(1)); }},
      {"a new parent", [](Object& z, Object& h) { z.set_parent(h.world()->find("dock"), false); },
       [](Object& z, Object& h) { z.set_parent(&h, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The holder at the origin with the zone 20 along x below it; the zone's place below the
    // dock is the origin.
    Object* holder = world.create("holder");
    Object* zone = box("zone", Vec3(20, 0, 0), Vec3(2, 2, 2), true, "Finish");
    // The holder is at the origin, so the zone's local and world positions are the same here.
    zone->set_parent(holder);
    Object* dock = world.create("dock");
    dock->set_position(Vec3(-20, 0, 0));
    // Physics first takes the zone in as a still volume away from the player. Only then does the
    // move test whether a change to it is noticed.
    step();
    take();
    c.onto(*zone, *holder);
    step();
    EXPECT_EQ(take_sorted(), (Log{"player:enter:zone/Finish", "zone:enter:player/Player"}));
    // Both boxes lie under this ray. In the scale row it starts inside the zone, which then
    // reaches up to 25, so the player may be what it meets.
    EXPECT_TRUE(ray_hits("zone", Vec3(0, 5, 0)) || ray_hits("player", Vec3(0, 5, 0)));
    c.off(*zone, *holder);
    step();
    EXPECT_EQ(take_sorted(), (Log{"player:exit:zone/Finish", "zone:exit:player/Player"}));
    // Events alone could come from the contact code; the ray shows that the collider itself is
    // back at 20.
    EXPECT_TRUE(ray_hits("zone", Vec3(20, 5, 0)));
    // Cleared away for the next row, which makes its own objects with the same names and looks up
    // the dock by name.
    world.destroy(holder);
    world.destroy(dock);
    step();
    take();
  }
}

TEST_F(StillScene, AVolumeRidingABodyMeetsTheStillScene) {
  box("wall", Vec3(10, 0, 0), Vec3(1, 3, 3), false);
  // The sensor has no body of its own: as a child of the player it moves with the player's body,
  // so it can meet a wall that has none.
  Object* sensor = box("sensor", Vec3(0, 0, 0), Vec3(0.5f, 0.5f, 0.5f), true);
  sensor->set_parent(player);
  step();
  take();
  player->set_position(Vec3(10, 0, 0));
  step();
  const Log got = take_sorted();
  // The player's own box reaches the wall as well, so the two expected lines are searched for, not
  // compared with the whole log.
  EXPECT_NE(std::find(got.begin(), got.end(), "sensor:enter:wall/Untagged"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "wall:enter:sensor/Untagged"), got.end());
}

TEST_F(StillScene, ChangedShapeFieldsAreBuiltAnew) {
  Object* slab = box("slab", Vec3(0, -5, 3), Vec3(1, 1, 1), false);
  step();
  const std::uint64_t version = module.physics().static_version();
  // The slab spans 2.5 to 3.5 along z, so a ray at 0.1 passes it by.
  EXPECT_FALSE(ray_hits("slab", Vec3(0, 0, 0.1f)));
  auto* c = slab->get<BoxCollider>();
  c->size = Vec3(1, 1, 8);
  // The size is a plain field and writing it tells nobody; this call reports the change so that
  // the next step rebuilds the shape.
  c->changed();
  step();
  // With a depth of 8 the slab reaches from -1 to 7 and lies under the ray, which starts at -2 to
  // be below the player.
  EXPECT_TRUE(ray_hits("slab", Vec3(0, -2, 0.1f)));
  EXPECT_GT(module.physics().static_version(), version);  // navigation sees the new shape
}

// A collider on a child joins a body added above it, and is static again once the body goes.
TEST_F(StillScene, CollidersFollowTheirBodyComingAndGoing) {
  Object* cart = world.create("cart");
  cart->set_position(Vec3(0, -5, 5));
  Object* bed = box("bed", Vec3(0, -5, 5), Vec3(2, 1, 2), false);
  bed->set_parent(cart);
  step();
  auto body_hit = [&] {
    RaycastHit hit;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // lambda that returns one.
    EXPECT_TRUE(raycast(world, Vec3(0, -2, 5), Vec3(0, -1, 0), 10, all_layers, hit));
    return hit.body;
  };
  // The cart has no body yet, so the bed is a plain static collider.
  EXPECT_EQ(body_hit(), nullptr);
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> let_go;
  };
  const std::vector<Case> cases = {
      {"body switched off", [](Rigidbody& rb) { rb.set_enabled(false); }},
      {"body destroyed", [this](Rigidbody& rb) { world.destroy(&rb); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Added to the parent, while the collider is on the child and isn't touched: physics has to
    // find it below the new body.
    Rigidbody* rb = body(cart, true);
    step();
    EXPECT_EQ(body_hit(), rb);
    // Read while the bed rides on the body, so the rise checked below comes from letting it go,
    // not from joining.
    const std::uint64_t version = module.physics().static_version();
    c.let_go(*rb);
    step();
    EXPECT_EQ(body_hit(), nullptr);
    EXPECT_GT(module.physics().static_version(), version);
    // A body that was only switched off is still on the cart and has to go before the next row
    // adds its own.
    if (cart->get<Rigidbody>() != nullptr) world.destroy(cart->get<Rigidbody>());
    step();
  }
}

TEST_F(StillScene, ABodyBulletLeftWhereItWasDoesNotMarkItsObject) {
  Object* ball = world.create("ball");
  ball->set_position(Vec3(0, 10, 0));
  ball->add<SphereCollider>();
  Rigidbody* rb = body(ball, false, false);
  // Without gravity or velocity the ball has nothing to move it, so the steps leave its place as
  // it was and must not mark it.
  step(2);
  EXPECT_FALSE(ball->moved());
  rb->set_velocity(Vec3(1, 0, 0));
  step();
  EXPECT_TRUE(ball->moved());  // handed to physics at the next step
  // One step at 1 unit per second moves it 0.02.
  EXPECT_GT(ball->position().x, 0.01f);
}

// A body at rest falls asleep, leaving its object unmarked; whatever changes around it, or
// pushes it, wakes it as if it had never slept.
TEST_F(StillScene, ARestingBodySleepsAndWakesWhenPushedOrTheSceneAroundItChanges) {
  struct Case {
    const char* what;
    std::function<void(Object& ball, Object& ground, Object& zone)> change;
    std::function<bool(Object& ball)> woke;
  };
  // Compares with the resting place and allows 0.05 for settling. At 1 unit per second, ten steps
  // move the ball about 0.2.
  const auto moved_off = [](Object& b) { return glm::length(b.position() - Vec3(20, 0.5f, 0)) > 0.05f; };
  // Each row disturbs the sleeping ball in its own way, with a sign to match: sideways movement, a
  // fall, or an enter in the log. The ground rows never touch the ball, so a body that slept on
  // would hang in the air or stay put on a slope.
  const std::vector<Case> cases = {
      {"velocity set", [](Object& b, Object&, Object&) { b.get<Rigidbody>()->set_velocity(Vec3(1, 0, 0)); }, moved_off},
      {"pushed", [](Object& b, Object&, Object&) { b.get<Rigidbody>()->add_force(Vec3(2, 0, 0), ForceMode::impulse); },
       moved_off},
      {"teleported", [](Object& b, Object&, Object&) { b.set_position(Vec3(20, 3, 0)); },
       [](Object& b) { return b.position().y < 2.9f; }},
      {"ground switched off", [](Object&, Object& g, Object&) { g.get<PlaneCollider>()->set_enabled(false); },
       [](Object& b) { return b.position().y < 0.4f; }},
      {"ground moved down", [](Object&, Object& g, Object&) { g.set_position(Vec3(20, -2, 0)); },
       [](Object& b) { return b.position().y < 0.4f; }},
      {"ground tipped", [](Object&, Object& g, Object&) { g.set_euler(Vec3(0, 0, 30)); },
       [](Object& b) { return std::abs(b.position().x - 20) > 0.02f; }},
      {"a volume switched on around it", [](Object&, Object&, Object& z) { z.set_active(true); },
       [this](Object&) { return std::find(log.begin(), log.end(), "zone:enter:ball/Untagged") != log.end(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Object* ground = world.create("ground");
    ground->set_position(Vec3(20, 0, 0));
    ground->add<PlaneCollider>()->size = Vec2(6, 6);
    Object* ball = world.create("ball");
    ball->set_position(Vec3(20, 0.5f, 0));
    ball->add<SphereCollider>();
    ball->add<ContactLog>();
    body(ball, false, true);
    Object* zone = box("zone", Vec3(20, 0.5f, 0), Vec3(3, 3, 3), true);
    // Kept off while the ball settles, so that switching it on is a change around a body already
    // asleep.
    zone->set_active(false);
    // Four seconds, long enough for the ball to come to rest and fall asleep.
    step(200);
    // The player's body is kinematic and isn't counted, so the one sleeper is the ball. Without
    // this check a row could pass with a ball that never slept.
    ASSERT_EQ(module.physics().stats().sleeping, 1u);
    EXPECT_FALSE(ball->moved());
    EXPECT_EQ(ball->get<Rigidbody>()->velocity(), Vec3(0));
    // Drops the lines from settling, so the zone's enter can only come from the change.
    take();
    c.change(*ball, *ground, *zone);
    step(10);
    EXPECT_TRUE(c.woke(*ball));
    // Everything in the row goes, since a ball left behind would add to the sleeping count of the
    // next one.
    world.destroy(ground);
    world.destroy(ball);
    world.destroy(zone);
    step();
    take();
  }
}

}  // namespace
}  // namespace bw::test
