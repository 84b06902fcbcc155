#include <gtest/gtest.h>

#include "probe.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
  World world;
  Log log;
  void SetUp() override {
    register_test_types();
    Probe::default_log = &log;
  }
  void TearDown() override { Probe::default_log = nullptr; }
  Probe* probe(Object* o, std::string label) {
    Probe::next_label = std::move(label);
    return o->add<Probe>();
  }
  Log take() { return std::exchange(log, {}); }
};

// Each row: what the test does, and the whole sequence of calls it must cause.
TEST_F(LifecycleTest, OrderTable) {
  struct Case {
    const char* what;
    std::function<void(LifecycleTest&)> act;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"adding to an active object wakes and enables at once; start and updates follow in the next frame",
       [](LifecycleTest& t) {
         auto* o = t.world.create("a");
         t.probe(o, "a");
         t.world.frame(0.02);
       },
       {"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late"}},
      {"an object that is never activated never wakes",
       [](LifecycleTest& t) {
         auto o = std::make_unique<Object>("b");
         o->set_active(false);
         Probe::next_label = "b";
         o->add<Probe>();
         t.world.adopt(std::move(o));
         t.world.frame(0.02);
       },
       {}},
      {"first activation wakes then enables; deactivation disables",
       [](LifecycleTest& t) {
         auto* o = t.world.create("c");
         o->set_active(false);
         t.probe(o, "c");
         o->set_active(true);
         o->set_active(false);
         o->set_active(true);
       },
       {"c:awake", "c:enable", "c:disable", "c:enable"}},
      {"disabling only the behaviour stops its frame callbacks",
       [](LifecycleTest& t) {
         auto* o = t.world.create("d");
         auto* p = t.probe(o, "d");
         t.world.frame(0.01);
         t.take();
         p->set_enabled(false);
         t.world.frame(0.02);
         p->set_enabled(true);
       },
       {"d:disable", "d:enable"}},
      {"a behaviour disabled before its object first activates wakes but is not enabled or started",
       [](LifecycleTest& t) {
         auto* o = t.world.create("e");
         o->set_active(false);
         auto* p = t.probe(o, "e");
         p->set_enabled(false);
         o->set_active(true);
         t.world.frame(0.02);
       },
       {"e:awake"}},
      {"parents wake before children, every wake precedes every enable, deactivation goes children first",
       [](LifecycleTest& t) {
         auto* parent = t.world.create("p");
         parent->set_active(false);
         auto* child = t.world.create("k", parent);
         t.probe(parent, "p");
         t.probe(child, "k");
         parent->set_active(true);
         parent->set_active(false);
       },
       {"p:awake", "k:awake", "p:enable", "k:enable", "k:disable", "p:disable"}},
      {"destruction at the end of the frame: disable then destroy, children first",
       [](LifecycleTest& t) {
         auto* parent = t.world.create("p");
         auto* child = t.world.create("k", parent);
         t.probe(parent, "p");
         t.probe(child, "k");
         t.world.frame(0.0);
         t.take();
         t.world.destroy(parent);
         EXPECT_TRUE(t.log.empty());
         t.world.frame(0.0);
       },
       {"p:update", "k:update", "p:late", "k:late", "k:disable", "p:disable", "k:destroy", "p:destroy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.act(*this);
    EXPECT_EQ(take(), c.expected);
    for (auto& r : world.roots()) world.destroy(r.get());
    world.frame(0.0);
    log.clear();
  }
}

TEST_F(LifecycleTest, DestroyEmptiesRefsAndSkipsUnwokenDestroy) {
  auto* o = world.create("x");
  auto* p = probe(o, "x");
  Ref<Object> ro = o;
  Ref<Probe> rp = p;
  world.destroy(o);
  EXPECT_TRUE(ro);  // still there until the frame ends
  world.frame(0.0);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
}

TEST_F(LifecycleTest, ChangesDuringDispatchAreSafe) {
  // A behaviour that destroys its neighbour and spawns new ones from update().
  struct Spawner : Behaviour {
    Ref<Object> victim;
    int updates = 0;
    void update() override {
      ++updates;
      if (Object* v = victim.get()) world()->destroy(v);
      world()->create("spawned")->add<Quiet>();
    }
  };
  auto* a = world.create("a");
  auto* b = world.create("b");
  auto* s = a->add<Spawner>();
  s->victim = b;
  probe(b, "b");
  world.frame(0.0);
  world.frame(0.0);
  EXPECT_EQ(s->updates, 2);
  EXPECT_EQ(world.find("b"), nullptr);
  EXPECT_EQ(world.find_all_with_tag("Untagged").size(), 3u);  // a and two spawned
}

TEST_F(LifecycleTest, UpdateListsHoldOnlyBehavioursThatNeedThem) {
  auto* o = world.create("o");
  o->add<Quiet>();
  probe(o, "p");
  EXPECT_EQ(world.behaviour_count(Behaviour::hook_update), 1u);
  EXPECT_EQ(world.behaviour_count(Behaviour::hook_fixed_update), 1u);
  o->set_active(false);
  EXPECT_EQ(world.behaviour_count(Behaviour::hook_update), 0u);
}

TEST_F(LifecycleTest, TriggerReachesDisabledBehavioursOfActiveObjectsOnly) {
  auto* o = world.create("o");
  auto* p = probe(o, "o");
  auto* other = world.create("other");
  other->set_tag("Player");
  Contact c{other, nullptr, nullptr};
  p->set_enabled(false);
  take();
  world.dispatch_contact(ContactPhase::trigger_enter, *o, c);
  o->set_active(false);
  world.dispatch_contact(ContactPhase::trigger_enter, *o, c);
  EXPECT_EQ(take(), (Log{"o:trigger_enter Player"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
  auto* o = world.create("o");
  auto* p = probe(o, "o");
  (void)p;
  world.frame(0.0);
  take();
  world.frame(0.1);  // five fixed steps of 0.02 s
  Log l = take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "o:fixed"), 5);
  world.time().time_scale = 0.001;
  for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
  l = take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "o:fixed"), 0);
}

}  // namespace
}  // namespace bw::test
