#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "probe.hpp"

namespace bw::test {
namespace {

using Notes = std::vector<std::string>;

struct Waiter : Behaviour {
  Notes* notes = nullptr;
  Sequence after(double seconds, bool real, std::string name) {
    co_await (real ? wait_real(seconds) : wait(seconds));
    notes->push_back(name);
  }
  Sequence tick(double seconds, int times, std::string name) {
    for (int i = 0; i < times; ++i) {
      co_await wait(seconds);
      notes->push_back(name + std::to_string(i));
    }
  }
  // Ends every sequence of `victim`, then gives it a new one that waits long.
  Sequence stop_other(double seconds, Waiter* victim) {
    co_await wait(seconds);
    notes->push_back("stopper");
    victim->stop_all_sequences();
    victim->start_sequence(victim->after(100, false, "replacement"));
  }
  // Lets go of all its own sequences, itself included, and runs to its end in the same step.
  Sequence stop_own(double seconds) {
    co_await wait(seconds);
    stop_all_sequences();
    notes->push_back("stop_own ran on");
  }
};

struct SchedulerTest : ::testing::Test {
  World world;
  Notes notes;
  Waiter* add(const char* name = "w") {
    auto* w = world.create(name)->add<Waiter>();
    w->notes = &notes;
    return w;
  }
  void run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) world.frame(dt);
  }
};

// Waits of every kind come due in one frame (the clock runs 200 times fast): they resume by wake
// time, ties in the order they started, whether they queued in order, out of order, or far ahead.
TEST_F(SchedulerTest, DueWaitsResumeByWakeTimeThenStartOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Wait {
    const char* name;
    double seconds;
  };
  struct Case {
    const char* what;
    double warm_up;  // game seconds run before the waits start
    std::vector<Wait> waits;
    Notes expected;
  };
  const std::vector<Case> cases = {
      {"in order, out of order and past the near horizon",
       0.0,
       {{"a", 0.5}, {"b", 0.2}, {"c", 2.5}, {"d", 0.2}, {"e", 1.2}, {"f", 0.5}, {"g", 0.0}, {"h", 3.0}, {"i", 2.5}},
       {"g", "b", "d", "a", "f", "e", "c", "i", "h"}},
      {"after the horizon has moved on",
       7.3,
       {{"long", 5.0}, {"short", 0.1}, {"mid", 1.0}, {"short2", 0.1}, {"long2", 5.0}},
       {"short", "short2", "mid", "long", "long2"}},
      {"a wait of no number counts as none", 0.0, {{"x", 0.3}, {"nan", nan}, {"y", 0.0}}, {"nan", "y", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    Notes got;
    auto* waiter = w.create("w")->add<Waiter>();
    waiter->notes = &got;
    for (double t = 0; t < c.warm_up; t += 0.25) w.frame(0.25);
    for (const auto& wt : c.waits) waiter->start_sequence(waiter->after(wt.seconds, false, wt.name));
    w.time().time_scale = 200;
    w.frame(1.0 / 30);  // 6.7 game seconds
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(w.scheduler().waiting(), 0u);
  }
}

TEST_F(SchedulerTest, RepeatedWaitsKeepTheirPlaceAmongOthers) {
  // Two loops of different lengths and a one-off: each resumes in the frame it is due.
  auto* w = add();
  w->start_sequence(w->tick(0.1, 4, "fast"));
  w->start_sequence(w->tick(0.25, 2, "slow"));
  w->start_sequence(w->after(0.15, true, "real"));
  run(0.6, 0.05);
  EXPECT_EQ(notes, (Notes{"fast0", "real", "fast1", "slow0", "fast2", "fast3", "slow1"}));
  EXPECT_EQ(w->running_sequences(), 0u);
}

TEST_F(SchedulerTest, AStoppedSequenceDueInTheSameFrameDoesNotRun) {
  auto* stopper = add("stopper");
  auto* victim = add("victim");
  stopper->start_sequence(stopper->stop_other(0.5, victim));
  victim->start_sequence(victim->after(0.5, false, "victim"));  // due in the same frame, after
  run(1.0);
  // The victim's stale entry must neither run it nor wake the sequence that took its slot.
  EXPECT_EQ(notes, (Notes{"stopper"}));
  EXPECT_EQ(victim->running_sequences(), 1u);
  run(100);
  EXPECT_EQ(notes, (Notes{"stopper", "replacement"}));
}

TEST_F(SchedulerTest, OwnersCountTheirSequencesAsTheyFinishInAnyOrder) {
  auto* w = add();
  w->start_sequence(w->after(1.0, false, "one"));
  w->start_sequence(w->after(0.5, false, "half"));
  w->start_sequence(w->after(2.0, false, "two"));
  w->start_sequence(w->after(1.5, false, "one and a half"));
  EXPECT_EQ(w->running_sequences(), 4u);
  run(0.6);
  EXPECT_EQ(w->running_sequences(), 3u);  // the second started finished first
  run(0.5);
  EXPECT_EQ(w->running_sequences(), 2u);
  w->stop_all_sequences();
  EXPECT_EQ(w->running_sequences(), 0u);
  run(2);
  EXPECT_EQ(notes, (Notes{"half", "one"}));
  // A sequence that lets go of all its owner's sequences, itself included, still ends cleanly.
  w->start_sequence(w->after(5, false, "never"));
  w->start_sequence(w->stop_own(0.1));
  run(0.2);
  EXPECT_EQ(w->running_sequences(), 0u);
  w->start_sequence(w->after(0.1, false, "after"));
  EXPECT_EQ(w->running_sequences(), 1u);
  run(6);
  EXPECT_EQ(notes, (Notes{"half", "one", "stop_own ran on", "after"}));
  EXPECT_EQ(world.scheduler().waiting(), 0u);
}

}  // namespace
}  // namespace bw::test
