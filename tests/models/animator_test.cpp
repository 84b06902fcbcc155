/*
 * Steps one animator on a bare object through hand-driven frames and checks which state it is in,
 * what its parameters read and in which frame its clip events fire. The tests build clips in
 * memory, and an event reports to a recorder whose notes are collected after a frame, so a log
 * entry such as "3:Note middle" carries both the frame and the event. Clips and parameters are
 * assigned straight to the animator, so a test then restarts it or calls play before relying on
 * its state.
 */
#include "platform/anim/animator.hpp"

#include <cmath>

#include "models_fixture.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

struct AnimatorScene : ModelsWorld {
  Animator* anim = nullptr;
  AnimatorScene() { anim = world.create("dog")->add<Animator>(); }

  AnimationClip clip(const std::string& name, float length, bool loop) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
  }
  // Add events before the clip goes into the animator's list, which takes a copy; a later addition
  // to the local clip would not reach it.
  void event(AnimationClip& c, float time, const std::string& note) {
    AnimationEvent e;
    e.time = time;
    // The text comes back in the log behind the handler's name: "end" is logged as "Note end".
    e.handlers.bind(recorder(), "Note", note);
    c.events.push_back(std::move(e));
  }
  // Frames of 1/8 s (exact in binary), recording which frame (1-based) each event fired in.
  Log run(int n) {
    Log out;
    for (int i = 1; i <= n; ++i) {
      world.frame(0.125);
      for (auto& s : take()) out.push_back(std::to_string(i) + ":" + s);
    }
    return out;
  }
};

// The scene is kept apart from the gtest base so that a table-driven test can build a new one for
// each case, while the other tests get one through this fixture.
struct AnimatorTest : ::testing::Test, AnimatorScene {};

TEST_F(AnimatorTest, ParametersAreCreatedOnFirstSetAndKeepTheirType) {
  anim->parameters = {{"walking", AnimatorParameterType::boolean, true, 0, 0}};
  anim->object()->set_active(false);
  anim->object()->set_active(true);  // declared defaults apply on a fresh start
  EXPECT_TRUE(anim->get_bool("walking"));
  EXPECT_FALSE(anim->has_parameter("Lie2"));
  anim->set_bool("Lie2", true);
  anim->set_float("vertical", 0.5f);
  anim->set_integer("step", 3);
  EXPECT_TRUE(anim->get_bool("Lie2"));
  EXPECT_EQ(anim->get_float("vertical"), 0.5f);
  EXPECT_EQ(anim->get_integer("step"), 3);
  // A float set as an int, or read as a bool, does not turn into something else.
  anim->set_integer("vertical", 9);
  EXPECT_EQ(anim->get_float("vertical"), 0.5f);
  EXPECT_FALSE(anim->get_bool("vertical"));
  EXPECT_EQ(anim->get_float("never set"), 0.0f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
  anim->clips = {clip("Idle", 1, true), clip("Jump", 0.5f, false)};
  // A transition lists its parameter, the state it leads to, the state it leaves and the value it
  // waits for.
  anim->transitions = {{"Jump", "Jump", "", true}, {"", "Idle", "Jump", true}};
  anim->object()->set_active(false);
  anim->object()->set_active(true);
  EXPECT_EQ(anim->current_state(), "Idle");
  anim->set_trigger("Jump");
  EXPECT_TRUE(anim->get_trigger("Jump"));
  // Setting a trigger changes no state by itself; transitions are taken when a frame runs. A reset
  // before that frame therefore cancels the jump.
  anim->reset_trigger("Jump");
  frames(1);
  EXPECT_EQ(anim->current_state(), "Idle");

  anim->set_trigger("Jump");
  frames(1);
  EXPECT_EQ(anim->current_state(), "Jump");
  EXPECT_FALSE(anim->get_trigger("Jump"));
  frames(40);  // the jump clip ends, and its exit transition goes back
  EXPECT_EQ(anim->current_state(), "Idle");
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
  anim->clips = {clip("Idle", 1, true), clip("Walk", 1, true)};
  anim->transitions = {{"walking", "Walk", "Idle", true}, {"walking", "Idle", "Walk", false}};
  // The clips were assigned after the animator had been added, so it needs this restart to begin
  // in Idle, the first clip listed.
  anim->set_controller("dog");  // starts over, as a fresh start does
  anim->set_bool("walking", true);
  frames(1);
  EXPECT_EQ(anim->current_state(), "Walk");
  frames(3);
  EXPECT_GT(anim->state_time(), 0.0);  // a held bool does not restart the state
  anim->set_bool("walking", false);
  frames(1);
  EXPECT_EQ(anim->current_state(), "Idle");
}

TEST_F(AnimatorTest, DampedFloatSettlesOnTheTargetWithoutOvershoot) {
  const float dt = 1.0f / 60.0f;
  std::vector<float> values;
  for (int i = 0; i < 120; ++i) {
    // No world frame runs here: the damping moves on by the time step passed in, once per call.
    // 120 calls of 1/60 s make 2 s, well over six times the 0.3 s damping time, so the last value
    // is practically 1.
    anim->set_float("vertical", 1.0f, 0.3f, dt);
    values.push_back(anim->get_float("vertical"));
  }
  EXPECT_GT(values[0], 0.0f);
  // The spring starts at rest, so the first step must be small; a plain jump to the target would
  // give 1 here.
  EXPECT_LT(values[0], 0.1f);
  // A critically damped spring: about 0.3 s to get most of the way, never past the target.
  EXPECT_GT(values[17], 0.3f);
  EXPECT_LT(values[17], 0.8f);
  for (std::size_t i = 1; i < values.size(); ++i) {
    EXPECT_GE(values[i], values[i - 1]);
    EXPECT_LE(values[i], 1.0f);
  }
  EXPECT_NEAR(values.back(), 1.0f, 1e-3f);
  // No damping, no time: immediate or nothing.
  anim->set_float("vertical", 0.0f, 0.0f, dt);
  EXPECT_EQ(anim->get_float("vertical"), 0.0f);
  anim->set_float("vertical", 1.0f, 0.3f, 0.0f);
  EXPECT_EQ(anim->get_float("vertical"), 0.0f);
}

TEST(AnimatorEvents, FireWhenTheirTimeIsCrossed) {
  struct Case {
    const char* what;
    bool loop;
    float speed;
    double time_scale;
    Log expected;
  };
  // A 1 s clip with events at 0, 0.3 and 1 (its end), played in frames of 1/8 s.
  const std::vector<Case> cases = {
      {"once, holding at the end", false, 1, 1, {"1:Note start", "3:Note middle", "8:Note end"}},
      {"looping fires every round",
       true,
       1,
       1,
       {"1:Note start", "3:Note middle", "8:Note end", "9:Note start", "11:Note middle", "16:Note end"}},
      {"twice the speed", false, 2, 1, {"1:Note start", "2:Note middle", "4:Note end"}},
      {"half the time scale", false, 1, 0.5, {"1:Note start", "5:Note middle", "16:Note end"}},
  };
  // A frame adds 0.125 s times speed and time scale. At normal speed the third frame covers 0.25
  // to 0.375 and so crosses 0.3; at double speed that is the second frame (0.25 to 0.5), at half
  // time scale the fifth (0.25 to 0.3125). When looping, 1.0 is reached in frame 8, which fires
  // the end event, while the start event of the next round waits for frame 9.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorScene t;
    auto cl = t.clip("Intro", 1, c.loop);
    t.event(cl, 1.0f, "end");  // listed out of order on purpose
    t.event(cl, 0.0f, "start");
    t.event(cl, 0.3f, "middle");
    t.anim->clips = {cl};
    t.anim->speed = c.speed;
    t.world.time().time_scale = c.time_scale;
    t.anim->play("Intro");
    EXPECT_EQ(t.run(16), c.expected);
  }
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsFrozen) {
  auto cl = clip("Panel", 0.5f, false);
  event(cl, 0.5f, "shown");
  anim->clips = {cl};
  anim->play("Panel");
  world.time().time_scale = 0.001;
  // Ten frames at this scale add up to 0.00125 s of game time, far short of the event at 0.5 s.
  EXPECT_EQ(run(10), Log{});
  anim->update_mode = AnimatorUpdateMode::unscaled_time;
  anim->play("Panel");
  // Unscaled, four frames of 0.125 s reach 0.5 s. The six frames after that add nothing, since the
  // clip does not loop.
  EXPECT_EQ(run(10), Log{"4:Note shown"});
}

TEST_F(AnimatorTest, EventThatChangesStateEndsTheOldClipsEvents) {
  auto intro = clip("Intro", 1, false);
  event(intro, 0.2f, "intro ends");
  AnimationEvent jump;
  jump.time = 0.2f;
  jump.handlers.bind(anim, "play", std::string("Play"));
  intro.events.push_back(std::move(jump));
  event(intro, 0.25f, "too late");
  anim->clips = {intro, clip("Play", 1, true)};
  anim->play("Intro");
  // The second frame runs from 0.125 to 0.25 s, so all three events fall due in it. The two at 0.2
  // s fire in the order they were added: the note first, then the call to play. That call leaves
  // Intro, so the event at 0.25 s is dropped although its time was reached.
  EXPECT_EQ(run(5), Log{"2:Note intro ends"});
  EXPECT_EQ(anim->current_state(), "Play");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndStartsOverWhenEnabledAgain) {
  anim->parameters = {{"open", AnimatorParameterType::boolean, false, 0, 0}};
  anim->clips = {clip("Closed", 2, false), clip("Open", 2, false)};
  anim->object()->set_active(false);
  anim->object()->set_active(true);
  anim->play("Open");
  anim->set_bool("open", true);
  frames(6, 0.1);
  const double held = anim->state_time();
  anim->set_enabled(false);
  frames(6, 0.1);
  // Disabling freezes the state's time but does not reset it; the reset comes with enabling.
  EXPECT_EQ(anim->state_time(), held);
  anim->set_enabled(true);  // the door opens again from the start
  EXPECT_EQ(anim->current_state(), "Closed");
  EXPECT_EQ(anim->state_time(), 0.0);
  // Parameters start over too: the true set above gives way to the declared default.
  EXPECT_FALSE(anim->get_bool("open"));

  // With this flag the same off and on keeps both the state and its time.
  anim->keep_state_on_disable = true;
  anim->play("Open");
  frames(3, 0.1);
  anim->set_enabled(false);
  anim->set_enabled(true);
  EXPECT_EQ(anim->current_state(), "Open");
  EXPECT_GT(anim->state_time(), 0.0);
}

}  // namespace
}  // namespace bw::test
