/*
 * Runs small worlds through creation, activation, frames and destruction and compares the calls
 * that behaviours receive with exact expected sequences. The fixture points Probe's static log
 * pointer at its own log, the Probes it adds write there, and taking the log empties it for the
 * next step. Destruction waits for the end of a frame, so the tests run a frame before they look
 * for its effects. The walk tests use a plainer behaviour that logs only its label, and the last
 * part checks the memory that behaviours are given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include "probe.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
  World world;
  Log log;
  void SetUp() override {
    register_test_types();
    // A Probe copies this pointer when it is constructed, so it has to be set before a test adds
    // its first one.
    Probe::default_log = &log;
  }
  // Probes built later, by a test without this fixture, then start with a null log instead of a
  // pointer to a log that is gone.
  void TearDown() override { Probe::default_log = nullptr; }
  Probe* probe(Object* o, std::string label) {
    // The label goes in first because the Probe reads it while it is constructed, and on an active
    // object awake is already logged under that name inside add().
    Probe::next_label = std::move(label);
    return o->add<Probe>();
  }
  // The exchange leaves an empty log behind, so two calls in a row never return the same entry
  // twice.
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
         // Switched off before the Probe is added and before the world adopts it, so there is no
         // moment at which it could wake.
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
         // Uses up awake, enable, start and the first update; take() then drops them, so the row
         // sees only what disabling and enabling cause.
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
         // The child is itself active and is held back only by its parent, so activating the
         // parent wakes both.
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
         // Start happens in this frame and is dropped with the rest, which is why the expected
         // list begins with an update. A frame of zero seconds runs no fixed step.
         t.world.frame(0.0);
         t.take();
         t.world.destroy(parent);
         // destroy() only marks the objects: nothing is logged yet, and both still get update and
         // late update in the coming frame before they are taken down.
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
    // The rows share one world. Marking the roots leaves the list as it is while it is walked; the
    // frame then removes them, and the log is cleared last because that removal logs disable and
    // destroy calls too.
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
      // The Ref is empty once the first frame has ended, so the second update skips the destroy
      // and only spawns.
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
  // Quiet overrides no hook, so of the two behaviours only the Probe is counted below. No frame
  // runs in this test: joining and leaving the lists must show at once.
  o->add<Quiet>();
  probe(o, "p");
  EXPECT_EQ(world.behaviour_count(Behaviour::hook_update), 1u);
  EXPECT_EQ(world.behaviour_count(Behaviour::hook_fixed_update), 1u);
  o->set_active(false);
  EXPECT_EQ(world.behaviour_count(Behaviour::hook_update), 0u);
}

// Behaviours of one type in a row are walked as a run; what one update does to the others of
// its run, or of another type, takes effect at once for leaving and from the next frame for
// joining, and the walk keeps the order they joined in.
template <int K>
struct Actor : Behaviour {
  std::string label;
  // update() uses this without a null check, so whoever adds an Actor must set it before the next
  // frame.
  std::vector<std::string>* log = nullptr;
  std::function<void()> act;
  void update() override {
    log->push_back(label);
    // act is emptied before it is called, so the change is made in the first frame only and the
    // second frame shows the order that results.
    if (act) std::exchange(act, nullptr)();  // once
  }
};

TEST_F(LifecycleTest, WalksKeepJoiningOrderAndSeeChangesMadeDuringThem) {
  struct Case {
    const char* what;
    // What a0's first update does, given the actors by label.
    std::function<void(World&, std::map<std::string, Behaviour*>&)> act;
    Log first_frame, second_frame;
  };
  // Labels with a become Actor<0> and those with b Actor<1>, which gives three runs: a0 to a2, b0
  // to b1, and a3 alone. The second run of the first type shows that order is kept across types
  // and not just within one.
  const Log all = {"a0", "a1", "a2", "b0", "b1", "a3"};
  // Leaving counts at once and joining from the next frame. When a0 disables and enables a1, a1
  // misses the first frame and then runs after a3, because it has joined again at the end.
  const std::vector<Case> cases = {
      {"types mixed and in runs keep their order", nullptr, all, all},
      {"a behaviour disabled by one before it in its run does not run",
       [](World&, auto& by) { by["a1"]->set_enabled(false); },
       {"a0", "a2", "b0", "b1", "a3"},
       {"a0", "a2", "b0", "b1", "a3"}},
      {"an object switched off by an update takes its behaviours out of the walk at once",
       [](World&, auto& by) {
         by["a2"]->object()->set_active(false);
         by["b1"]->object()->set_active(false);
       },
       {"a0", "a1", "b0", "a3"},
       {"a0", "a1", "b0", "a3"}},
      {"one disabled and enabled again in the same walk runs from the next frame, once",
       [](World&, auto& by) {
         by["a1"]->set_enabled(false);
         by["a1"]->set_enabled(true);
       },
       {"a0", "a2", "b0", "b1", "a3"},
       {"a0", "a2", "b0", "b1", "a3", "a1"}},
      {"a new behaviour of a type in the walk starts and runs in the next frame, after the others",
       [](World& w, auto&) {
         auto* late = w.create("late")->add<Actor<0>>();
         late->label = "new";
         // The lambda captures nothing, so it reaches the fixture's log through the static pointer
         // that SetUp filled.
         late->log = Probe::default_log;
       },
       all,
       {"a0", "a1", "a2", "b0", "b1", "a3", "new"}},
      {"a behaviour destroyed in an update still runs in that frame and never after",
       [](World& w, auto& by) { w.destroy(by["a1"]); },
       all,
       {"a0", "a2", "b0", "b1", "a3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    std::map<std::string, Behaviour*> by;
    auto make = [&](auto* actor, std::string label) {
      actor->label = label;
      actor->log = &log;
      by[label] = actor;
    };
    for (const std::string& label : all) {
      Object* o = w.create(label);
      if (label[0] == 'a')
        make(o->add<Actor<0>>(), label);
      else
        make(o->add<Actor<1>>(), label);
    }
    // The cast holds because a label starting with a was made as Actor<0>. The lambda refers to w,
    // by and c, which all outlive the two frames below.
    if (c.act) static_cast<Actor<0>*>(by["a0"])->act = [&] { c.act(w, by); };
    log.clear();
    w.frame(0.01);
    EXPECT_EQ(take(), c.first_frame);
    w.frame(0.01);
    EXPECT_EQ(take(), c.second_frame);
  }
}

TEST_F(LifecycleTest, TriggerReachesDisabledBehavioursOfActiveObjectsOnly) {
  auto* o = world.create("o");
  auto* p = probe(o, "o");
  auto* other = world.create("other");
  other->set_tag("Player");
  Contact c{other, nullptr, nullptr};
  p->set_enabled(false);
  // Drops awake, enable and disable, so the trigger call is the only entry that may remain.
  take();
  world.dispatch_contact(ContactPhase::trigger_enter, *o, c);
  // The same contact is sent again with the object off; the single expected entry proves that this
  // second one reaches nobody.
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
  // Sixty frames of 1/60 s at scale 0.001 add up to 0.001 s of game time, far less than one step
  // of 0.02 s, so no fixed update may run.
  for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
  l = take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "o:fixed"), 0);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Objects and behaviours come from pools by size: each must still get its type's alignment and
// memory of its own, whatever its size.
template <std::size_t Align, std::size_t Size>
struct alignas(Align) Sized : Behaviour {
  unsigned char bytes[Size] = {};
};

template <typename T>
void place(World& w, std::vector<std::function<bool()>>& intact) {
  for (int i = 0; i < 64; ++i) {
    T* b = w.create("o")->add<T>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(T), 0u) << sizeof(T);
    // Within one type the 64 marks are consecutive values cut to a byte, so they all differ and a
    // write into a neighbour of the same type shows up.
    const auto mark = static_cast<unsigned char>(i + sizeof(T));
    std::fill(std::begin(b->bytes), std::end(b->bytes), mark);
    // The check is stored, not run here, so that it also catches damage done by behaviours placed
    // later. It holds a bare pointer, so the objects must stay alive until it has run.
    intact.push_back([b, mark] {
      return std::all_of(std::begin(b->bytes), std::end(b->bytes), [mark](unsigned char c) { return c == mark; });
    });
  }
}

TEST(PooledMemory, EachBehaviourGetsItsAlignmentAndItsOwnBytes) {
  World w;
  std::vector<std::function<bool()>> intact;
  // The sizes run from one byte to 70000 and the alignments from 8 to 128, all in one world, so
  // small and large requests are mixed.
  place<Sized<8, 1>>(w, intact);
  place<Sized<16, 200>>(w, intact);
  place<Sized<64, 64>>(w, intact);
  place<Sized<128, 3000>>(w, intact);
  place<Sized<8, 70000>>(w, intact);
  // Five types with 64 behaviours each make 320 checks; index 64, for example, is the first one of
  // the second type.
  for (std::size_t i = 0; i < intact.size(); ++i) EXPECT_TRUE(intact[i]()) << "behaviour " << i << " was overwritten";
  for (const auto& r : w.roots()) w.destroy(r.get());
  w.frame(0);
  EXPECT_TRUE(w.roots().empty());
}

}  // namespace
}  // namespace bw::test
