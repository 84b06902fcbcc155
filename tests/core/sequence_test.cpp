/*
 * Runs coroutine sequences on a World and checks when they resume and what ends them. Seq notes a
 * step before and after each wait; the tests advance time by calling World::frame and compare the
 * notes with what should have run by then. Game-time and real-time waits, nesting, deactivation
 * and destruction are covered in turn. A last test checks the ranges and the seeding of Random.
 */
#include <gtest/gtest.h>

#include "platform/core/random.hpp"
#include "probe.hpp"

namespace bw::test {
namespace {

struct Seq : Behaviour {
  std::vector<std::string> steps;
  // The name is taken by value because a coroutine keeps its parameters in its frame; a reference
  // to a temporary would be dead after the wait.
  Sequence wait_then(double seconds, bool real, std::string name) {
    steps.push_back(name + ":begin");
    co_await (real ? wait_real(seconds) : wait(seconds));
    steps.push_back(name + ":end");
  }
  // Notes into a list outside the behaviour, readable after the behaviour is gone.
  Sequence note_after(double seconds, std::vector<std::string>& notes, std::string name) {
    // Only a reference is kept across the wait, so the list must outlive the sequence.
    notes.push_back(name + ":begin");
    co_await wait(seconds);
    notes.push_back(name + ":end");
  }
  Sequence inner() {
    steps.push_back("inner:begin");
    co_await wait(0.5);
    steps.push_back("inner:end");
  }
  Sequence outer() {
    steps.push_back("outer:begin");
    // outer goes on only once inner has run to its end, so "outer:end" comes after inner's
    // half-second wait.
    co_await inner();
    steps.push_back("outer:end");
  }
  Sequence switch_self_off() {
    // Waiting a frame first means the switch-off happens in a resumed step, not inside
    // start_sequence.
    co_await next_frame();
    steps.push_back("off");
    object()->set_active(false);  // ends this very sequence
    steps.push_back("after-off");
    co_await wait(1);
    steps.push_back("never");
  }
  Sequence frames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("frame" + std::to_string(i));
      co_await next_frame();
    }
  }
};

struct SequenceTest : ::testing::Test {
  World world;
  Seq* seq = nullptr;
  void SetUp() override { seq = world.create("s")->add<Seq>(); }
  void run(double seconds, double dt = 1.0 / 60) {
    // Adding 1/60 repeatedly drifts a little; the 1e-9 margin stops a sum just short of the target
    // from adding an extra frame. run(0.6) gives 36 frames.
    for (double t = 0; t < seconds - 1e-9; t += dt) world.frame(dt);
  }
  bool has(const std::string& s) const { return std::find(seq->steps.begin(), seq->steps.end(), s) != seq->steps.end(); }
};

TEST_F(SequenceTest, FirstStepRunsAtOnce) {
  seq->start_sequence(seq->wait_then(1, false, "a"));
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"a:begin"}));
  EXPECT_EQ(seq->running_sequences(), 1u);
}

// At scale 0.001, ten seconds of frames add up to 0.01 game seconds, far short of the 2 s wait,
// while a real-time wait ignores the scale.
TEST_F(SequenceTest, WaitsAgainstTimeScale) {
  struct Case {
    const char* what;
    double scale;
    bool real;
    double run_for;
    bool ends;
  } cases[] = {
      {"a 2 s wait ends after 2 s", 1.0, false, 2.0, true},
      {"a 2 s wait has not ended after 1.9 s", 1.0, false, 1.9, false},
      {"paused at 0.001, a 2 s wait does not end", 0.001, false, 10.0, false},
      {"paused at 0.001, a 2 s real-time wait ends", 0.001, true, 2.0, true},
      {"revive offer scale, a real-time wait ends", 0.00001, true, 2.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    auto* s = w.create("s")->add<Seq>();
    w.time().time_scale = c.scale;
    s->start_sequence(s->wait_then(2.0, c.real, "w"));
    for (double t = 0; t < c.run_for - 1e-9; t += 1.0 / 60) w.frame(1.0 / 60);
    EXPECT_EQ(std::find(s->steps.begin(), s->steps.end(), "w:end") != s->steps.end(), c.ends);
  }
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
  seq->start_sequence(seq->frames(3));
  // frame0 is noted at the start and the next two frames note frame1 and frame2. The third frame
  // only ends the loop, so the count stays at 3.
  EXPECT_EQ(seq->steps.size(), 1u);
  world.frame(1.0 / 60);
  EXPECT_EQ(seq->steps.size(), 2u);
  world.frame(1.0 / 60);
  world.frame(1.0 / 60);
  EXPECT_EQ(seq->steps.size(), 3u);
  EXPECT_EQ(seq->running_sequences(), 0u);
}

TEST_F(SequenceTest, NestedSequenceRunsAsOneStep) {
  seq->start_sequence(seq->outer());
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"outer:begin", "inner:begin"}));
  run(0.6);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"outer:begin", "inner:begin", "inner:end", "outer:end"}));
  EXPECT_EQ(seq->running_sequences(), 0u);
}

TEST_F(SequenceTest, DeactivationEndsSequencesAndActivationStartsAfresh) {
  seq->start_sequence(seq->wait_then(1, false, "a"));
  seq->start_sequence(seq->outer());
  seq->object()->set_active(false);
  EXPECT_EQ(seq->running_sequences(), 0u);
  // One entry is a's wait and the other is inner's. outer waits on inner, not on the clock, and
  // adds none.
  EXPECT_EQ(world.scheduler().waiting(), 2u);  // stale entries, skipped when due
  seq->object()->set_active(true);
  run(2);
  EXPECT_FALSE(has("a:end"));
  EXPECT_FALSE(has("inner:end"));
  seq->steps.clear();
  seq->start_sequence(seq->wait_then(1, false, "b"));
  run(1.1);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"b:begin", "b:end"}));
}

// Unlike switching the object off, disabling the behaviour leaves its sequences waiting and they
// resume on time.
TEST_F(SequenceTest, DisablingTheBehaviourKeepsItsSequences) {
  seq->start_sequence(seq->wait_then(1, false, "a"));
  seq->set_enabled(false);
  run(1.1);
  EXPECT_TRUE(has("a:end"));
}

TEST_F(SequenceTest, StopAllEndsEveryWaitingSequence) {
  seq->start_sequence(seq->wait_then(1, false, "a"));
  seq->start_sequence(seq->wait_then(1, true, "b"));
  seq->stop_all_sequences();
  run(1.5);
  EXPECT_FALSE(has("a:end"));
  EXPECT_FALSE(has("b:end"));
}

TEST_F(SequenceTest, ASequenceThatSwitchesItsObjectOffEndsCleanly) {
  seq->start_sequence(seq->switch_self_off());
  run(2);
  EXPECT_TRUE(has("off"));
  EXPECT_TRUE(has("after-off"));  // the current step finishes, nothing after the next wait runs
  EXPECT_FALSE(has("never"));
  EXPECT_EQ(seq->running_sequences(), 0u);
}

TEST_F(SequenceTest, DestroyedOwnerTakesItsSequences) {
  std::vector<std::string> notes;
  Seq* other = world.create("t")->add<Seq>();  // the same wait on an owner that stays
  seq->start_sequence(seq->note_after(1, notes, "gone"));
  other->start_sequence(other->note_after(1, notes, "kept"));
  // After the destroy, seq points at a dead object, so the test asks this Ref instead and reads
  // the notes from its own list.
  const Ref<Seq> owner = seq;
  world.destroy(seq->object());
  run(2);  // past the wake time; a resumed freed frame is also caught by the sanitizer build
  EXPECT_FALSE(owner);
  EXPECT_EQ(notes, (std::vector<std::string>{"gone:begin", "kept:begin", "kept:end"}));
  EXPECT_EQ(world.scheduler().waiting(), 0u);
}

TEST_F(SequenceTest, SequencesCannotStartOnInactiveObjects) {
  seq->object()->set_active(false);
  seq->start_sequence(seq->wait_then(0.1, false, "a"));
  // A started sequence runs its first step at once, so no steps at all shows the body was not
  // entered.
  EXPECT_TRUE(seq->steps.empty());
}

TEST(RandomTest, IntegerRangeExcludesUpperBound) {
  bw::Random r(7);
  bool saw_lo = false;
  // The fixed seed makes the 2000 draws repeatable; with 19 possible values, the lower bound
  // should turn up many times.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(1, 20);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 19);
    saw_lo = saw_lo || v == 1;
  }
  EXPECT_TRUE(saw_lo);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
  bw::Random a(42), b(42);
  EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

}  // namespace
}  // namespace bw::test
