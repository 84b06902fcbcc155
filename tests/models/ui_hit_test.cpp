/*
 * Checks which control a canvas or window point lands on, and how presses, releases and hovers act
 * on that control. The tests share one scene of two overlapping buttons; each button reports its
 * click to a recorder as "Note" plus its name, and take() returns and empties that record, so a
 * test sees both the target and the effect. Sorting cases add a popup canvas and a nested canvas
 * on top of the scene. Plain hit tests and clicks take canvas coordinates, while the screen
 * variants are first scaled by the window size.
 */
#include <algorithm>

#include "models_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

// Two 200 x 100 buttons overlapping around the canvas centre: "under" first, "over" later.
struct HitScene : ModelsWorld {
  Object* root = nullptr;
  Button* under = nullptr;
  Button* over = nullptr;
  HitScene() {
    root = canvas();
    // With the canvas centre at (640, 360), this button spans x 490 to 690 and the next one 590 to
    // 790, both y 310 to 410. So x 500 touches only this one, 640 touches both and 780 only the
    // other.
    under = button(root, "under", {-50, 0});
    over = button(root, "over", {50, 0});
  }
  Button* button(Object* parent, const std::string& name, Vec2 pos) {
    Object* o = element(parent, name, pos, {200, 100});
    o->add<Image>();
    auto* b = o->add<Button>();
    // The name is the recorded argument, so a click on "over" reads back as "Note over".
    b->on_click.bind(recorder(), "Note", name);
    return b;
  }
  // A popup canvas above the root whose backdrop covers everything, and in the root a group
  // holding a nested canvas (sort order above the popup's) with a "pause" button at the centre.
  Button* layer_over_popup(bool override_sorting, bool group_shown) {
    Object* popup = canvas("popup", 5);
    auto* backdrop = element(popup, "backdrop")->get<RectTransform>();
    // Anchors on opposite corners with no size delta stretch the backdrop to its whole canvas. Its
    // image has no button, so a press that reaches it ends there and hits nothing.
    backdrop->anchor_min = {0, 0};
    backdrop->anchor_max = {1, 1};
    backdrop->size_delta = {0, 0};
    backdrop->object()->add<Image>();
    Object* group = element(root, "group", {0, 0}, {400, 400});
    auto* nested = group->add<Canvas>();
    // 10 lies above the popup's 5, but counts only with override_sorting; without it the group
    // stays in the root's order, under the popup.
    nested->sort_order = 10;
    nested->override_sorting = override_sorting;
    Button* pause = button(group, "pause", {0, 0});
    // The button is returned even when its group is hidden, so a caller can still name it.
    group->set_active(group_shown);
    return pause;
  }
};

struct HitTest : ::testing::Test, HitScene {};

TEST_F(HitTest, LaterSiblingIsOnTop) {
  EXPECT_EQ(models.ui.hit_test({640, 360}), over);   // both cover the centre
  EXPECT_EQ(models.ui.hit_test({500, 360}), under);  // only the first covers it
  // Far from both buttons there is no target, which is reported as null.
  EXPECT_EQ(models.ui.hit_test({10, 10}), nullptr);
  EXPECT_EQ(models.ui.click({640, 360}), over);
  EXPECT_EQ(take(), Log{"Note over"});
}

// Each case changes a fresh scene and then probes the centre, where "over" wins if nothing
// interferes. An empty expectation means the press reaches no button, not even "under".
TEST(HitTestTable, WhatCoversTheTopButtonDecides) {
  struct Case {
    const char* what;
    std::function<void(HitScene&)> arrange;
    const char* expected;  // name of the button hit, or "" for none
  };
  const std::vector<Case> cases = {
      {"a full-screen image swallows the press",
       [](HitScene& t) {
         auto* rt = t.element(t.root, "loading")->get<RectTransform>();
         rt->anchor_min = {0, 0};
         rt->anchor_max = {1, 1};
         rt->size_delta = {0, 0};
         rt->object()->add<Image>();
       },
       ""},
      {"an image that is not a raycast target lets it through",
       [](HitScene& t) {
         t.element(t.root, "glass", {0, 0}, {1000, 600})->add<Image>()->raycast_target = false;
       },
       "over"},
      {"a disabled image lets it through",
       [](HitScene& t) {
         t.element(t.root, "glass", {0, 0}, {1000, 600})->add<Image>()->set_enabled(false);
       },
       "over"},
      {"a group that does not block raycasts lets it through",
       [](HitScene& t) {
         // The image would swallow the press by itself; the group on the same object is what lets
         // it through.
         Object* g = t.element(t.root, "overlay", {0, 0}, {1000, 600});
         g->add<Image>();
         g->add<CanvasGroup>()->blocks_raycasts = false;
       },
       "over"},
      {"a locked top button swallows the press", [](HitScene& t) { t.over->interactable = false; }, ""},
      {"an inactive top button does not", [](HitScene& t) { t.over->object()->set_active(false); }, "under"},
      {"a label inside the top button presses it",
       [](HitScene& t) {
         t.element(t.over->object(), "label", {0, 0}, {50, 20})->add<Text>()->text = "Play";
       },
       "over"},
      {"a higher canvas covers a lower one",
       [](HitScene& t) {
         t.button(t.canvas("popup", 1), "popup", {0, 0});
       },
       "popup"},
      {"a lower canvas made later stays below",
       [](HitScene& t) {
         t.button(t.canvas("backdrop", -1), "backdrop", {0, 0});
       },
       "over"},
      {"a nested canvas that overrides the sorting rises above a higher canvas",
       [](HitScene& t) { t.layer_over_popup(true, true); }, "pause"},
      {"a nested canvas without the override stays with its tree", [](HitScene& t) { t.layer_over_popup(false, true); }, ""},
      {"a layer of its own goes when its parent goes", [](HitScene& t) { t.layer_over_popup(true, false); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, since the arrangements move, lock or hide things for good.
    HitScene t;
    c.arrange(t);
    PointerTarget* hit = t.models.ui.hit_test({640, 360});
    EXPECT_EQ(hit != nullptr ? hit->object()->name() : std::string(), c.expected);
    // The click must agree with the hit test at the same point: the named button records once, and
    // with no name expected nothing is recorded.
    t.models.ui.click({640, 360});
    EXPECT_EQ(t.take(), *c.expected ? Log{std::string("Note ") + c.expected} : Log{});
  }
}

TEST_F(HitTest, PressCountsOnlyWhenReleasedOverTheSameButton) {
  models.ui.pointer_down(0, {640, 360});  // screen y is flipped, the centre stays the centre
  EXPECT_EQ(over->visual_state(), VisualState::pressed);
  // Releasing away from the button drops the press without a click and must also clear the pressed
  // look.
  models.ui.pointer_up(0, {10, 10});
  EXPECT_EQ(take(), Log{});
  EXPECT_EQ(over->visual_state(), VisualState::normal);

  models.ui.pointer_down(0, {640, 360});
  // A small drag that stays on the button keeps the press alive: flipped, y 370 is canvas 350,
  // still inside 310 to 410.
  models.ui.pointer_move(0, {660, 370});
  models.ui.pointer_up(0, {660, 370});
  EXPECT_EQ(take(), Log{"Note over"});
}

TEST_F(HitTest, ScreenPointsFollowTheWindowSize) {
  models.ui.set_screen_size({2560, 1440});  // twice the canvas
  // Screen (1000, 720) is canvas (500, 360): only the first button is there.
  EXPECT_EQ(models.ui.hit_test_screen({1000, 720}), under);
  // Halved, this is canvas (650, 360), where both buttons overlap and the later one wins.
  EXPECT_EQ(models.ui.click_screen({1300, 720}), over);
  EXPECT_EQ(take(), Log{"Note over"});
}

// A layer of its own is drawn where it sorts, in the space of its root canvas at any window size.
TEST_F(HitTest, ANestedLayerDrawsAndHitsInItsPlaceAndItsRootsSpace) {
  Button* pause = layer_over_popup(true, true);
  const auto items = models.ui.draw_list();
  ASSERT_FALSE(items.empty());
  // The list runs from back to front, so the last item is the topmost; the count after it makes
  // sure the nested layer isn't drawn a second time with its root's tree.
  EXPECT_EQ(items.back().graphic->object(), pause->object());
  EXPECT_EQ(
      std::count_if(items.begin(), items.end(), [&](const UiDrawItem& i) { return i.graphic->object() == pause->object(); }), 1);
  models.ui.set_screen_size({2560, 1440});
  EXPECT_EQ(models.ui.hit_test_screen({1280, 720}), pause);
  // Canvas x is 765, past the pause button's right edge at 740. "over" lies there too, but in the
  // root canvas, below the backdrop.
  EXPECT_EQ(models.ui.hit_test_screen({1280 + 250, 720}), nullptr);  // the popup's backdrop, past the button
  // This window has another aspect ratio than the canvas, so halving no longer applies; the root
  // canvas converts the button's centre to a screen point instead.
  models.ui.set_screen_size({1024, 768});
  const Vec2 centre = pause->object()->get<RectTransform>()->canvas_rect().center();
  const auto* canvas = root->get<Canvas>();
  EXPECT_EQ(models.ui.hit_test_screen(canvas->canvas_to_screen(centre)), pause);
}

TEST_F(HitTest, HoverHighlightsOneControlAtATime) {
  models.ui.hover({500, 360});
  EXPECT_EQ(under->visual_state(), VisualState::highlighted);
  // Moving on to x 780, which only "over" covers, must also return the first button to normal.
  models.ui.hover({780, 360});
  EXPECT_EQ(under->visual_state(), VisualState::normal);
  EXPECT_EQ(over->visual_state(), VisualState::highlighted);
}

}  // namespace
}  // namespace bw::test
