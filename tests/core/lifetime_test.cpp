/*
 * Gives objects a Lifetime behaviour, runs frames of 1/60 s and watches Refs to them go empty, on
 * game time, on real time and after being switched off early.
 */
#include "platform/scene/lifetime.hpp"

#include <gtest/gtest.h>

#include "probe.hpp"

namespace bw::test {
namespace {

struct LifetimeTest : ::testing::Test {
  World world;
  Object* copy(float seconds, bool real_time) {
    Object* o = world.create("copy");
    auto* l = o->add<Lifetime>();
    l->seconds = seconds;
    l->real_time = real_time;
    return o;
  }
  void run(double seconds) {
    // The small margin keeps rounding in the summed steps from adding an extra frame.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.frame(1.0 / 60);
  }
};

TEST_F(LifetimeTest, GameTimeCopiesWaitOutAPauseAndRealTimeOnesDoNot) {
  Ref<Object> game = copy(1, false);
  Ref<Object> real = copy(1, true);
  world.time().time_scale = 0.001;
  // At scale 0.001 this is 0.0015 s of game time but 1.5 s of real time, so only the real-time
  // copy passes its one second.
  run(1.5);
  EXPECT_TRUE(game) << "paused game time has hardly moved";
  EXPECT_FALSE(real);
  world.time().time_scale = 1;
  run(1.1);
  EXPECT_FALSE(game);
}

TEST_F(LifetimeTest, ACopySwitchedOffBeforeItsTimeGoesAtTheEndOfTheFrame) {
  Object* parent = world.create("panel");
  Object* banner = copy(5, false);
  banner->set_parent(parent);
  Ref<Object> ref = banner;
  world.frame(1.0 / 60);
  parent->set_active(false);
  EXPECT_TRUE(ref);
  world.frame(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent->child_count(), 0u);
}

}  // namespace
}  // namespace bw::test
