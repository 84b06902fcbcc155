// The camera carousel and the pens of the in-level dog choice, and the activation tweens of
// interface elements and scene objects.
#include "game/cutscenes/CutsceneTweener.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/cutscenes/cutscene_fixture.hpp"

namespace brightwood::test {
namespace {

// The chooser is written to the scene inactive, so nothing glides until a test activates it. The
// viewpoints lie on three different axes (z 10, x 10, y 6), so the camera's position alone tells
// which one it reached.
struct Tweens : CutsceneFixture {
  // `views` is a JSON array that is spliced in as the value of CameraTransform, so it must be
  // complete JSON by itself. Its endingTransform paths have to name V0, V1 or V2 under /Views.
  void load_chooser(const std::string& views) {
    load(R"({"name": "Views", "children": [
              {"name": "V0", "transform": {"position": [0, 0, 10], "rotation": [0, 90, 0]}},
              {"name": "V1", "transform": {"position": [10, 0, 0], "rotation": [0, -90, 0]}},
              {"name": "V2", "transform": {"position": [0, 6, 0], "rotation": [30, 0, 0]}}]},
            {"name": "CamObj", "components": [{"type": "Camera"}]},
            {"name": "Next", "active": false}, {"name": "Canvas"},
            {"name": "Chooser", "active": false, "components": [{"type": "CutsceneTweener", "cameraObject": "/CamObj",
              "next_trigger": "/Next", "Dogselection_canvas": "/Canvas", "CameraTransform": )" +
         views + "}]}");
  }
  // Looked up anew on each call, because a test that loads the scene again in a loop must not keep
  // a pointer from the round before. Call it only after load_chooser: the result is dereferenced
  // unchecked.
  CutsceneTweener& chooser() { return *h->find("/Chooser")->get<CutsceneTweener>(); }
  bw::Vec3 cam() { return h->find("/CamObj")->position(); }
};

// V1 has no tweenDuration on purpose, so the same list covers both a given duration and the
// default one.
const char* three = R"([{"endingTransform": "/Views/V0", "tweenDuration": 1}, {"endingTransform": "/Views/V1"},
                        {"endingTransform": "/Views/V2", "tweenDuration": 0.5}])";

TEST_F(Tweens, TheCameraGlidesToEachViewpointEasedOutAndTheChoiceWrapsBothWays) {
  load_chooser(three);
  activate("/Chooser");
  EXPECT_FALSE(active("/ThirdPersonControls"));
  EXPECT_EQ(chooser().current(), 0);
  until(0.51);
  // Out-quad: three quarters of the way at half the time (a frame late: tweens start next frame).
  EXPECT_NEAR(cam().z, 7.5f, 0.15f);
  until(1.05);
  EXPECT_LT(glm::distance(cam(), bw::Vec3(0, 0, 10)), 1e-3f);
  EXPECT_NEAR(h->find("/CamObj")->euler().y, 90.0f, 0.01f);

  // With three viewpoints the index goes 0, 2, 0, 1. The browsing calls pick the index; the glide
  // to the picked viewpoint comes from the next activation.
  chooser().Previous();
  EXPECT_EQ(chooser().current(), 2) << "from the first to the last";
  chooser().Next();
  EXPECT_EQ(chooser().current(), 0) << "from the last to the first";
  chooser().Next();
  EXPECT_EQ(chooser().current(), 1);
  // Viewpoint 1 keeps the default three seconds.
  activate("/Chooser");
  // Half of three seconds, eased out, is three quarters of the way. V0 and V1 are about 14.1
  // apart, so some 3.5 units remain, well over the 0.5 asked for. A one-second glide would have
  // arrived by now.
  until(1.5);
  EXPECT_GT(glm::distance(cam(), bw::Vec3(10, 0, 0)), 0.5f);
  until(3.05);
  EXPECT_LT(glm::distance(cam(), bw::Vec3(10, 0, 0)), 1e-3f);
}

TEST_F(Tweens, ANewTransitionStartsWhileTheOldOneRunsOnAndTheCameraEndsOnTheNewViewpoint) {
  load_chooser(three);
  activate("/Chooser");
  until(0.3);
  chooser().Next();  // to V1 while V0's glide has 0.7 s left
  activate("/Chooser");
  // One tween comes from each activation. Next() adds none of its own, or the count would be
  // higher.
  EXPECT_EQ(bw::tweens(h->world())->running(), 2u) << "the old glide is not stopped";
  // Both tweens write the same camera. The old one is done after its remaining 0.7 s and the new
  // one takes three seconds, so the last writes are those that lead to V1.
  until(3.05);
  EXPECT_LT(glm::distance(cam(), bw::Vec3(10, 0, 0)), 1e-3f);
  // Directions are compared instead of Euler angles, because one rotation can be written in
  // several ways: -90 degrees about y is also 270.
  EXPECT_LT(glm::distance(h->find("/CamObj")->forward(), h->find("/Views/V1")->forward()), 1e-3f);
}

TEST_F(Tweens, WithOneViewpointBrowsingStaysOnIt) {
  load_chooser(R"([{"endingTransform": "/Views/V1", "tweenDuration": 0.5}])");
  activate("/Chooser");
  // With a single entry both ends of the list are index 0, so a step either way wraps to where it
  // began.
  chooser().Next();
  EXPECT_EQ(chooser().current(), 0);
  chooser().Previous();
  EXPECT_EQ(chooser().current(), 0);
  until(0.6);
  EXPECT_LT(glm::distance(cam(), bw::Vec3(10, 0, 0)), 1e-3f);
}

TEST_F(Tweens, ConfirmingStoresTheDogShownAndHandsOver) {
  // Browsing 0 times covers the first dog, whose index could be mistaken for an unset value, and 2
  // covers the last. The scene is loaded again for each, since confirming leaves /Chooser and
  // /Canvas switched off.
  for (int browse : {0, 2}) {
    SCOPED_TRACE(browse);
    load_chooser(three);
    activate("/Chooser");
    for (int i = 0; i < browse; ++i) chooser().Next();
    chooser().dog_sel();
    // The fallback is -1 so that a stored 0 can be told from a key that was never written.
    EXPECT_EQ(h->prefs().get_int(Keys::SelectedDog, -1), browse);
    EXPECT_TRUE(active("/Next"));
    EXPECT_FALSE(active("/Canvas"));
    EXPECT_FALSE(active("/Chooser"));
  }
}

TEST_F(Tweens, PressingAPenStoresItsDogHidesTheChoiceScreenAndHandsOver) {
  // The pens of the pet shop's choice, one button each.
  std::string pens;
  // The pens stand at x -300, 0 and 300 and are 120 wide, so they do not overlap and a press on
  // one cannot land on its neighbour. Each button passes its own index to dog_sel as the argument.
  for (int i = 0; i < 3; ++i)
    pens += std::string(i > 0 ? ", " : "") + R"({"name": "Pen)" + std::to_string(i) +
            R"(", "components": [{"type": "RectTransform", "anchored_position": [)" + std::to_string(-300 + 300 * i) +
            R"(, 0], "size_delta": [120, 60]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Screen",
            "handler": "dog_sel", "arg": )" +
            std::to_string(i) + "}]}]}";
  for (int pen : {0, 2}) {
    SCOPED_TRACE(pen);
    load(
        R"({"name": "Next", "active": false}, {"name": "Screen", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]},
           {"type": "dog_selection", "next_trigger": "/Next"}], "children": [)" +
        pens + "]}");
    h->step();
    ASSERT_TRUE(h->press("/Screen/Pen" + std::to_string(pen)));
    EXPECT_EQ(h->prefs().get_int(Keys::SelectedDog, -1), pen);
    EXPECT_TRUE(active("/Next"));
    EXPECT_FALSE(active("/Screen")) << "the choice screen goes";
    // The pens are children of /Screen, so they go inactive with it and the press finds nothing to
    // act on.
    EXPECT_FALSE(h->press("/Screen/Pen1")) << "no second choice";
  }
}

struct InterfaceTweens : CutsceneFixture {
  // `fields` is pasted straight after the component's type, so it has to begin with a comma. The
  // panel rests at (50, 20), two different values, which shows whether an axis that is not driven
  // was left alone.
  void load_panel(const std::string& fields, bool group) {
    load(R"({"name": "UI", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]}], "children": [
              {"name": "Panel", "active": false, "components": [{"type": "RectTransform", "anchored_position": [50, 20]})" +
         std::string(group ? R"(, {"type": "CanvasGroup"})" : "") + R"(, {"type": "TweenManager")" + fields + "}]}]}");
  }
  bw::Vec2 at() { return h->find("/UI/Panel")->get<bw::RectTransform>()->anchored_position; }
};

TEST_F(InterfaceTweens, ByDefaultItSlidesVerticallyInOneSecondEvenWhilePaused) {
  load_panel(R"(, "startY": -100, "endY": 0)", false);
  h->world().time().time_scale = 0;
  // Switched on directly and read before a frame has run, so the start position must come from the
  // activation itself and not from the first tween update.
  h->find("/UI/Panel")->set_active(true);
  EXPECT_EQ(at(), bw::Vec2(50, -100)) << "put at the start at once";
  // Half of the one second: -100 + 0.5 * 100 = -50. The time scale is still 0, so a slide on
  // scaled time would stay at -100.
  h->run(0.5);
  EXPECT_NEAR(at().y, -50.0f, 2.0f) << "linear";
  EXPECT_EQ(at().x, 50.0f);
  h->run(0.55);
  EXPECT_EQ(at(), bw::Vec2(50, 0));
}

TEST_F(InterfaceTweens, ScaleAndFadeRunAlongsideAndTheFadeNeedsAnAlphaGroup) {
  for (bool group : {false, true}) {
    SCOPED_TRACE(group);
    load_panel(R"(, "isX": true, "startX": 0, "endX": 200, "isY": false, "isScale": true, "isFade": true, "fadeDelay": 0.5)",
               group);
    activate("/UI/Panel");
    // No scale fields are given, so this is the default start of 2, which shrinks to 1.
    EXPECT_EQ(h->find("/UI/Panel")->local_scale(), bw::Vec3(2.0f));
    h->run(1.05);
    EXPECT_EQ(at(), bw::Vec2(200, 20));
    EXPECT_LT(glm::distance(h->find("/UI/Panel")->local_scale(), bw::Vec3(1.0f)), 1e-4f);
    // The round without a group asks for the fade all the same, and shows that slide and scale
    // still finish when there is nothing to fade.
    if (group) {
      auto* g = h->find("/UI/Panel")->get<bw::CanvasGroup>();
      // After 1.05 s the delayed fade is 0.55 s in, so a straight run from 1 to 0 stands near
      // 0.45. Without the delay it would already be at 0. The further half second takes it past
      // its end at 1.5 s.
      EXPECT_GT(g->alpha(), 0.3f) << "the fade starts half a second late";
      h->run(0.5);
      EXPECT_EQ(g->alpha(), 0.0f);
    }
  }
}

TEST_F(InterfaceTweens, TheFadeRunsInRealTimeThroughAPauseOrALevelEnd) {
  // At a scale of 0.001 half a real second is only 0.0005 s of game time, so a fade on scaled time
  // would still be almost at 1.
  for (double scale : {0.0, 0.001}) {
    SCOPED_TRACE(scale);
    load_panel(R"(, "isPosition": false, "isFade": true, "startFadeVal": 1, "endFadeVal": 0)", true);
    h->world().time().time_scale = scale;
    activate("/UI/Panel");
    auto* g = h->find("/UI/Panel")->get<bw::CanvasGroup>();
    h->run(0.5);
    EXPECT_NEAR(g->alpha(), 0.5f, 0.05f);
    h->run(0.55);
    EXPECT_EQ(g->alpha(), 0.0f);
  }
}

TEST_F(InterfaceTweens, ALoopingSlideStartsEachRoundFromTheStartAgain) {
  load_panel(R"(, "startY": -100, "endY": 0, "isLoopable": true)", false);
  activate("/UI/Panel");
  h->run(1.25);
  // 1.25 s is a quarter into round two: -100 + 25 = -75. A slide that ran back and forth would be
  // at -25 here.
  EXPECT_NEAR(at().y, -75.0f, 2.5f) << "a quarter into the second round, not coming back";
  h->run(1.0);
  EXPECT_NEAR(at().y, -75.0f, 2.5f);
}

TEST_F(InterfaceTweens, AnotherActivationStartsTheSlideAfreshInsteadOfRunningTwo) {
  load_panel(R"(, "startY": -100, "endY": 0, "duration": 2)", false);
  activate("/UI/Panel");
  h->run(1.0);
  activate("/UI/Panel", false);
  activate("/UI/Panel");
  EXPECT_EQ(at().y, -100.0f);
  h->step();
  EXPECT_EQ(bw::tweens(h->world())->running(), 1u);
  // The new slide is 1.5 s into its 2 s: -100 + 0.75 * 100 = -25. The first one had 1 s left when
  // it was cut off, and would have put the panel at 0 by now.
  h->run(1.5);
  EXPECT_NEAR(at().y, -25.0f, 2.0f) << "the old slide, done by now, does not end it early";
}

TEST_F(InterfaceTweens, ASceneObjectMovesOnTheAxesItDrivesAndGrowsToItsSize) {
  struct Case {
    bool z;
    bw::Vec3 start, end;
  };
  // The prop is placed at (5, 6, 7). Its x is never driven and stays 5, and y jumps to startY in
  // both cases. z keeps its 7 unless isZ is set, even though startZ and endZ are given each time.
  for (const Case& c : {Case{false, {5, 0, 7}, {5, 3, 7}}, Case{true, {5, 0, 1}, {5, 3, 4}}}) {
    SCOPED_TRACE(c.z ? "with z" : "without z");
    load(std::string(
             R"({"name": "Prop", "active": false, "transform": {"position": [5, 6, 7]}, "components": [{"type": "TweenManager3D",
          "startY": 0, "endY": 3, "startZ": 1, "endZ": 4, "isZ": )") +
         (c.z ? "true" : "false") + R"(, "isScale": true, "startScale": 0.5}]})");
    activate("/Prop");
    bw::Object* p = h->find("/Prop");
    EXPECT_EQ(p->local_position(), c.start);
    EXPECT_EQ(p->local_scale(), bw::Vec3(0.5f));
    h->world().time().time_scale = 0;
    // Two seconds are longer than the whole tween, so any progress on real time would show.
    h->run(2);
    EXPECT_EQ(p->local_position(), c.start) << "scaled time: a paused game holds it";
    h->world().time().time_scale = 1;
    h->run(1.05);
    EXPECT_LT(glm::distance(p->local_position(), c.end), 1e-4f);
    EXPECT_LT(glm::distance(p->local_scale(), bw::Vec3(1.0f)), 1e-4f);
  }
}

}  // namespace
}  // namespace brightwood::test
