/*
 * Checks which objects hear a contact begin, continue and end, by comparing the lines that the
 * fixture's ContactLog writes with expected ones. A typical case moves an object between steps,
 * runs a step so that physics notices, then takes the log, which also empties it for the next
 * check. Exact comparisons use the sorted log, because the two sides of a contact are called in no
 * fixed order. Cases that need space of their own sit far along x, away from the shared zone and
 * player.
 */
#include <functional>

#include "fixture.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

// The zone spans -1 to 1 on each axis and the player, one unit wide, waits at x = 10, so nothing
// overlaps until a test moves it. The player's body is kinematic: it goes where the test puts it
// and isn't pushed away.
struct Contacts : PhysicsFixture {
  Object* zone = nullptr;
  Object* player = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    zone = box("zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true, "Finish");
    player = box("player", Vec3(10, 0, 0), Vec3(1, 1, 1), false, "Player");
    body(player, true);
    // Lets physics take in both objects while they are apart, so a later overlap counts as a fresh
    // enter.
    step();
  }
};

TEST_F(Contacts, EnterStayLeaveReachBothSidesWithTags) {
  EXPECT_EQ(take(), Log{});
  player->set_position(Vec3(0.5f, 0, 0));
  step();
  EXPECT_EQ(take_sorted(), (Log{"player:enter:zone/Finish", "zone:enter:player/Player"}));
  step();
  EXPECT_EQ(take_sorted(), (Log{"player:stay:zone/Finish", "zone:stay:player/Player"}));
  player->set_position(Vec3(10, 0, 0));
  step();
  EXPECT_EQ(take_sorted(), (Log{"player:exit:zone/Finish", "zone:exit:player/Player"}));
  step();
  EXPECT_EQ(take(), Log{});
}

// However a contact ends, every side still there hears the leave, and nothing more follows.
TEST_F(Contacts, ContactsEndingBySwitchOffDeactivationOrDestruction) {
  struct Case {
    const char* what;
    std::function<void(Contacts&)> end;
    Log expected;
  };
  // An object that is deactivated or destroyed hears nothing itself, so those rows expect one
  // line, from the other side. When only a collider goes, both objects are still there and both
  // hear the exit.
  const std::vector<Case> cases = {
      {"zone's volume switched off",
       [](Contacts& t) { t.zone->get<BoxCollider>()->set_enabled(false); },
       {"player:exit:zone/Finish", "zone:exit:player/Player"}},
      {"player's collider switched off",
       [](Contacts& t) { t.player->get<BoxCollider>()->set_enabled(false); },
       {"player:exit:zone/Finish", "zone:exit:player/Player"}},
      {"player deactivated", [](Contacts& t) { t.player->set_active(false); }, {"zone:exit:player/Player"}},
      {"zone deactivated", [](Contacts& t) { t.zone->set_active(false); }, {"player:exit:zone/Finish"}},
      {"player destroyed", [](Contacts& t) { t.world.destroy(t.player); }, {"zone:exit:player/Player"}},
      {"player's collider destroyed",
       [](Contacts& t) { t.world.destroy(t.player->get<BoxCollider>()); },
       {"player:exit:zone/Finish", "zone:exit:player/Player"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player->set_position(Vec3(0.5f, 0, 0));
    // The first step brings the enter and the second a stay, so the contact is well established
    // before the row ends it.
    step(2);
    take();
    c.end(*this);
    // One step is enough for the exit; the two further ones would show a repeated exit or a new
    // enter.
    step(3);
    EXPECT_EQ(take_sorted(false), c.expected);
    // Put everything back for the next row.
    if (!player || !world.find("player")) {
      // After the row that destroys the player the member still holds the old address, so the
      // lookup by name decides whether a new one is made.
      player = box("player", Vec3(10, 0, 0), Vec3(1, 1, 1), false, "Player");
      body(player, true);
    }
    if (!player->get<BoxCollider>()) player->add<BoxCollider>();
    player->set_active(true);
    zone->set_active(true);
    player->get<BoxCollider>()->set_enabled(true);
    zone->get<BoxCollider>()->set_enabled(true);
    // Moved away before the next step, so switching the colliders back on doesn't start a new
    // contact.
    player->set_position(Vec3(10, 0, 0));
    step(2);
    take();
  }
}

TEST_F(Contacts, VolumeSwitchedOffByItsOwnEnterHandlerGetsNoFurtherEvents) {
  struct OneShot final : Behaviour {
    // Runs in the middle of event delivery, while the second racer's enter is still pending.
    void on_trigger_enter(const Contact&) override { object()->get<BoxCollider>()->set_enabled(false); }
  };
  zone->add<OneShot>();
  Object* second = box("second", Vec3(10, 0, 0), Vec3(1, 1, 1), false, "Opponent");
  body(second, true);
  step();
  // Both racers arrive in the same step: the volume goes off at the first enter.
  player->set_position(Vec3(0.5f, 0, 0));
  // At -0.5 and 0.5 both boxes overlap the zone, so two pairs begin in this one step.
  second->set_position(Vec3(-0.5f, 0, 0));
  step();
  const Log entered = take();
  // Which racer comes first isn't fixed, so only the number of the zone's enters is checked, not
  // the name in it.
  EXPECT_EQ(std::count_if(entered.begin(), entered.end(), [](const std::string& s) { return s.rfind("zone:enter", 0) == 0; }), 1)
      << ::testing::PrintToString(entered);
  step(2);
  const Log after = take();
  for (const auto& line : after) EXPECT_EQ(line.find(":stay:"), std::string::npos) << line;
}

// Contacts are judged by the state at the step, so a collider that is off and on again by then
// counts as one that stayed: no exit and no second enter.
TEST_F(Contacts, SwitchedOffAndOnBetweenStepsNeverLeft) {
  player->set_position(Vec3(0.5f, 0, 0));
  step(2);
  take();
  zone->get<BoxCollider>()->set_enabled(false);
  zone->get<BoxCollider>()->set_enabled(true);
  step();
  EXPECT_EQ(take_sorted(), (Log{"player:stay:zone/Finish", "zone:stay:player/Player"}));
}

TEST_F(Contacts, TriggersNeedABodyOnOneSide) {
  Object* a = box("a", Vec3(20, 0, 0), Vec3(2, 2, 2), true);
  // The boxes overlap from 19.5 to 21, yet two colliders without a body make no trigger pair. A
  // kinematic body on one of them is enough.
  box("b", Vec3(20.5f, 0, 0), Vec3(2, 2, 2), false);
  step(2);
  EXPECT_EQ(take(), Log{});
  body(a, true);
  step();
  EXPECT_EQ(take_sorted(), (Log{"a:enter:b/Untagged", "b:enter:a/Untagged"}));
}

TEST_F(Contacts, EveryColliderOfABodyMakesItsOwnPairAndTheBodyHearsThem) {
  Object* car = world.create("car");
  car->set_position(Vec3(30, 0, 0));
  body(car, true);
  car->add<ContactLog>();
  for (float x : {-0.5f, 0.5f}) {
    Object* part = world.create("part", car);
    part->set_local_position(Vec3(x, 0, 0));
    // Only the car has a ContactLog, not the parts, so its lines show that events on child
    // colliders reach the object with the body.
    part->add<BoxCollider>()->size = Vec3(0.5f);
  }
  step();
  car->set_position(Vec3(0, 0, 0));
  step();
  const Log got = take();
  // Two parts inside the zone make two pairs. The zone sees the part's own name in each, while the
  // car hears the zone once for each part.
  EXPECT_EQ(std::count(got.begin(), got.end(), "zone:enter:part/Untagged"), 2) << ::testing::PrintToString(got);
  EXPECT_EQ(std::count(got.begin(), got.end(), "car:enter:zone/Finish"), 2) << ::testing::PrintToString(got);
}

TEST_F(Contacts, ContactNamesTheOtherBodyAndRoot) {
  struct Probe final : Behaviour {
    Object* root = nullptr;
    Behaviour* body = nullptr;
    void on_trigger_enter(const Contact& c) override {
      root = c.root();
      body = c.body;
    }
  };
  auto* probe = zone->add<Probe>();
  Object* car = world.create("car");
  car->set_position(Vec3(0.5f, 0, 0));
  Rigidbody* rb = body(car, true);
  // The collider sits two levels below the body, so root and body have to be found by going up
  // from bumper through chassis to car.
  Object* bumper = world.create("bumper", world.create("chassis", car));
  bumper->add<BoxCollider>();
  step();
  EXPECT_EQ(probe->root, car);
  EXPECT_EQ(probe->body, rb);
}

TEST_F(Contacts, DynamicBodyLandsOnGroundWithCollisionEvents) {
  Object* ground = box("ground", Vec3(50, -0.5f, 0), Vec3(10, 1, 10), false);
  Object* crate = box("crate", Vec3(50, 1.0f, 0), Vec3(1, 1, 1), false);
  Rigidbody* rb = body(crate, false, true);
  step(60);
  const Log got = take();
  EXPECT_NE(std::find(got.begin(), got.end(), "crate:hit:ground/Untagged"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "ground:hit:crate/Untagged"), got.end());
  // The ground's top is at -0.5 + 0.5 = 0, so a crate one unit high rests with its centre at 0.5.
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
  // Kinematic first, so gravity can't pull the crate down again once it is lifted off the ground.
  rb->set_kinematic(true);
  crate->set_position(Vec3(50, 5, 0));
  step(2);
  EXPECT_EQ(take_sorted(), (Log{"crate:unhit:ground/Untagged", "ground:unhit:crate/Untagged"}));
  (void)ground;
}

}  // namespace
}  // namespace bw::test
