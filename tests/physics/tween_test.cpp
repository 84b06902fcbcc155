/*
 * Runs tweens on objects and interface elements through hand-driven frames and compares the values
 * part way and at the end. A tween made through the tween system spends its first frame starting
 * at zero, so a test runs one frame for that and then 0.1 seconds per frame: frames(1) and
 * frames(5) give half of a one-second tween. Most tweens are set to linear so that the expected
 * values are plain fractions. The tween system belongs to the module and advances with
 * world.frame().
 */
#include "platform/tween/tween.hpp"

#include "fixture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw::test {
namespace {

struct Tweens : PhysicsFixture {
  TweenSystem& tw() { return module.tweens(); }
  // Takes real seconds per frame; the world's time scale is applied on top of them for scaled
  // tweens.
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

TEST_F(Tweens, UnscaledTweenFinishesWhilePausedScaledOneDoesNot) {
  Object* a = world.create("a");
  Object* b = world.create("b");
  bool a_done = false, b_done = false;
  tw().local_move(*a, Vec3(10, 0, 0), 1).set_ease(Ease::linear).set_unscaled().on_complete([&] { a_done = true; });
  tw().local_move(*b, Vec3(10, 0, 0), 1).set_ease(Ease::linear).on_complete([&] { b_done = true; });
  world.time().time_scale = 0.0;
  frames(1);  // tweens start on the first update after they are made
  frames(5);
  EXPECT_NEAR(a->local_position().x, 5.0f, 1e-4f);
  EXPECT_EQ(b->local_position().x, 0.0f);
  // Takes the unscaled tween to 1.1 seconds, past its end, where it must rest on exactly 10 and
  // not overshoot.
  frames(6);
  EXPECT_TRUE(a_done);
  EXPECT_EQ(a->local_position().x, 10.0f);
  EXPECT_FALSE(b_done);
  world.time().time_scale = 0.001;
  // Twenty frames are 2 real seconds but 0.002 scaled ones, which moves b by about 0.02.
  frames(20);
  EXPECT_FALSE(b_done);
  EXPECT_LT(b->local_position().x, 0.1f);
}

TEST_F(Tweens, KillStopsWithoutCompleting) {
  Object* o = world.create("o");
  bool done = false;
  tw().local_move(*o, Vec3(10, 0, 0), 1).set_ease(Ease::linear).on_complete([&] { done = true; });
  tw().scale(*o, Vec3(3), 1);
  frames(6);
  const Vec3 at = o->local_position();
  // Counts the tweens stopped on this object, here the move and the scale.
  EXPECT_EQ(tw().kill(*o), 2);
  frames(10);
  EXPECT_EQ(o->local_position(), at);
  EXPECT_FALSE(done);
  EXPECT_EQ(tw().running(), 0u);
  // Killing with completion jumps to the end and runs the completion call.
  tw().local_move(*o, Vec3(-1, 0, 0), 1).on_complete([&] { done = true; });
  frames(2);
  tw().kill(*o, true);
  EXPECT_TRUE(done);
  EXPECT_EQ(o->local_position(), Vec3(-1, 0, 0));
}

TEST_F(Tweens, SequenceAppendsOneAfterAnotherAndJoinsAlongside) {
  Object* cam = world.create("cam");
  Object* end = world.create("end");
  end->set_position(Vec3(0, 0, 10));
  end->set_euler(Vec3(0, 90, 0));
  auto& seq = tw().sequence();
  // The join shares the start of the first move, and the second append waits for that move's end,
  // so the length is 1 + 1 and not 3.
  seq.append(tw().move(*cam, end->position(), 1).set_ease(Ease::linear))
      .join(tw().rotate(*cam, end->euler(), 1).set_ease(Ease::linear))
      .append(tw().move(*cam, Vec3(0, 5, 10), 1).set_ease(Ease::linear));
  EXPECT_EQ(seq.duration(), 2.0f);
  frames(1);
  frames(5);
  EXPECT_NEAR(cam->position().z, 5.0f, 1e-3f);
  EXPECT_NEAR(cam->euler().y, 45.0f, 0.1f);
  frames(5);
  EXPECT_NEAR(cam->position().z, 10.0f, 1e-3f);
  EXPECT_NEAR(cam->euler().y, 90.0f, 0.1f);
  EXPECT_NEAR(cam->position().y, 0.0f, 1e-3f);  // the second move starts only now
  frames(5);
  EXPECT_NEAR(cam->position().y, 2.5f, 1e-3f);
}

TEST_F(Tweens, RotationTakesTheShortWayRound) {
  Object* o = world.create("o");
  o->set_euler(Vec3(0, 350, 0));
  tw().rotate(*o, Vec3(0, 10, 0), 1).set_ease(Ease::linear);
  // One starting frame and five more, half of the 20 degrees from 350 to 10. The angle may read
  // just under 360 or just over 0, so both sides are accepted.
  frames(6);
  const float y = o->euler().y;
  EXPECT_TRUE(y > 359.0f || y < 1.0f) << y;  // through 0, not through 180
}

TEST_F(Tweens, DelayLoopsAndDefaultEase) {
  EXPECT_NEAR(ease(default_ease, 0.5f), 0.75f, 1e-6f);  // out_quad
  Object* o = world.create("o");
  // Time runs as 0.5 of delay, 1 second out to x = 1, then 1 second back, and so on. The frames
  // below stop at 0.5, 1.5 and 2.0 seconds.
  tw().local_move(*o, Vec3(1, 0, 0), 1).set_delay(0.5f).set_loops(endless, LoopType::yoyo).set_ease(Ease::linear);
  frames(1);
  frames(5);
  EXPECT_EQ(o->local_position().x, 0.0f);  // still waiting
  frames(10);
  EXPECT_NEAR(o->local_position().x, 1.0f, 1e-3f);
  frames(5);
  EXPECT_NEAR(o->local_position().x, 0.5f, 1e-3f);  // on its way back
  frames(100);
  EXPECT_EQ(tw().running(), 1u);  // without end
}

TEST_F(Tweens, TweensOutliveTheirMakerAndEndWithTheirTarget) {
  Object* o = world.create("o");
  tw().local_move(*o, Vec3(1, 0, 0), 1);
  o->set_active(false);  // deactivating does not stop it
  // One frame to start and ten to cover the full second.
  frames(11);
  EXPECT_EQ(o->local_position().x, 1.0f);
  tw().local_move(*o, Vec3(5, 0, 0), 1);
  // The target goes while its tween is still running, so the system has to drop the tween by
  // itself.
  world.destroy(o);
  frames(3);
  EXPECT_EQ(tw().running(), 0u);
}

// The call falls due at 0.5 real seconds, the sixth frame counting the starting one. On scaled
// time it would need 500 seconds. The ten further frames show that it does not repeat.
TEST_F(Tweens, DelayedCallRunsOnRealTime) {
  int calls = 0;
  tw().delayed_call(0.5f, [&] { ++calls; });
  world.time().time_scale = 0.001;
  frames(1);
  frames(4);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, UserInterfaceSlideAndFade) {
  Object* panel = world.create("panel");
  auto* rect = panel->add<RectTransform>();
  auto* group = panel->add<CanvasGroup>();
  tw().anchor_move(*rect, Vec2(0, 100), 1).set_ease(Ease::linear).set_unscaled();
  tw().fade(*group, 0.0f, 1).set_ease(Ease::linear).set_unscaled();
  world.time().time_scale = 0;
  frames(1);
  frames(5);
  EXPECT_NEAR(rect->anchored_position.y, 50.0f, 1e-3f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  // Killing by the rectangle finds one tween, although both components sit on the same object. The
  // slide freezes at 50 while the fade runs on to 0.
  EXPECT_EQ(tw().kill(*rect), 1);
  frames(5);
  EXPECT_NEAR(rect->anchored_position.y, 50.0f, 1e-3f);
  EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);  // the fade targets the group, not the rectangle
}

// A banner that slides by moving its object to a marker beside it (the level's task banner):
// what is drawn and hit goes with the object, children and all, and back again.
TEST_F(Tweens, MovingAnElementsObjectMovesItOnItsCanvas) {
  Object* canvas = world.create("canvas");
  canvas->add<Canvas>();
  // Makes elements with the same layout, pinned by their top left corner to the parent's top left,
  // so that they differ in canvas_rect() only by where their objects stand.
  auto place = [&](const char* name, Object* parent) {
    Object* o = world.create(name, parent);
    auto* r = o->add<RectTransform>();
    r->anchor_min = r->anchor_max = r->pivot = {0, 1};
    r->anchored_position = {20, -165};
    r->size_delta = {460, 56};
    return o;
  };
  Object* banner = place("banner", canvas);
  Object* label = world.create("label", banner);
  label->add<RectTransform>()->size_delta = {436, 56};
  Object* shown = place("shown", canvas);
  // Moves the object without touching its anchored position, which makes it the marker 390 to the
  // right and 100 down.
  shown->set_local_position({390, -100, 0});
  Object* home = place("home", canvas);

  const Rect at_home = banner->get<RectTransform>()->canvas_rect();
  // The rectangle starts at its lower left corner: 499 + 56 + 165 = 720, the height of the canvas.
  EXPECT_EQ(at_home, (Rect{{20, 499}, {460, 56}}));
  EXPECT_EQ(at_home, home->get<RectTransform>()->canvas_rect());
  const Rect label_home = label->get<RectTransform>()->canvas_rect();

  tw().move(*banner, shown->position(), 1).set_ease(Ease::linear);
  frames(1);
  frames(5);
  // Half of the offset (390, -100).
  EXPECT_EQ(banner->get<RectTransform>()->canvas_rect().min, at_home.min + Vec2(195, -50)) << "half way";
  frames(5);
  const Rect slid = banner->get<RectTransform>()->canvas_rect();
  EXPECT_EQ(slid, shown->get<RectTransform>()->canvas_rect());
  EXPECT_EQ(slid, (Rect{{410, 399}, {460, 56}}));
  EXPECT_EQ(label->get<RectTransform>()->canvas_rect().min, label_home.min + Vec2(390, -100)) << "the text goes along";
  EXPECT_EQ(banner->get<RectTransform>()->anchored_position, Vec2(20, -165)) << "the layout itself is unchanged";

  // Uses the default ease, so only the end is checked; twelve frames go past it.
  tw().move(*banner, home->position(), 1);
  frames(12);
  EXPECT_EQ(banner->get<RectTransform>()->canvas_rect(), at_home);
}

}  // namespace
}  // namespace bw::test
