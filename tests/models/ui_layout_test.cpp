/*
 * Checks how rectangles on a canvas are worked out, from an element's anchors up to the size of
 * the screen. The layout tests share a panel with easy numbers and compare the plain layout
 * rectangle with the one on the canvas, which also takes in the scale and position of the objects.
 * The canvas tests change the screen size and check the scale factor and the conversion between
 * screen and canvas points. The last test checks the order and opacity of what is drawn.
 */
#include "models_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw::test {
namespace {

// A 400 x 200 panel whose lower-left corner is at canvas (100, 50).
struct LayoutTest : ModelsTest {
  Object* root = nullptr;
  Object* panel = nullptr;
  LayoutTest() {
    root = canvas();
    panel = world.create("panel", root);
    auto* rt = panel->add<RectTransform>();
    // Both anchors and the pivot sit at the lower left, so the anchored position is directly the
    // panel's corner on the canvas.
    rt->anchor_min = rt->anchor_max = {0, 0};
    rt->pivot = {0, 0};
    rt->anchored_position = {100, 50};
    rt->size_delta = {400, 200};
  }
};

TEST_F(LayoutTest, ChildRectFollowsAnchorsPivotAndOffsets) {
  struct Case {
    const char* what;
    Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
    Rect expected;
  };
  // The anchors pick a part of the panel, size_delta is added to its size, and the pivot says
  // which point of the child lands on the anchor point. For the top-right corner, (500, 250) moved
  // by (-5, -5) is (495, 245); less the full size of (50, 30) this gives (445, 215).
  const std::vector<Case> cases = {
      {"centred, fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {{250, 130}, {100, 40}}},
      {"centred, offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 40}, {{260, 110}, {100, 40}}},
      {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {{445, 215}, {50, 30}}},
      {"stretched with 10-unit margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{110, 60}, {380, 180}}},
      {"bottom strip, stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {{100, 50}, {400, 30}}},
      {"left half by anchors", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {{100, 50}, {200, 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* rt = world.create("child", panel)->add<RectTransform>();
    rt->anchor_min = c.anchor_min;
    rt->anchor_max = c.anchor_max;
    rt->pivot = c.pivot;
    rt->anchored_position = c.anchored_position;
    rt->size_delta = c.size_delta;
    EXPECT_EQ(rt->rect(), c.expected);
    // Nothing is scaled or moved here, so the canvas rectangle equals the layout one.
    EXPECT_EQ(rt->canvas_rect(), c.expected);
  }
}

TEST_F(LayoutTest, SetSizeKeepsTheAnchors) {
  auto* rt = world.create("child", panel)->add<RectTransform>();
  rt->anchor_min = {0, 0};
  rt->anchor_max = {1, 1};
  rt->set_size({300, 100});
  EXPECT_EQ(rt->size(), Vec2(300, 100));
  // The anchors already span 400 x 200, so a size of 300 x 100 is stored as -100 in both
  // directions.
  EXPECT_EQ(rt->size_delta, Vec2(-100, -100));
}

TEST_F(LayoutTest, ScaleShrinksTheElementAndItsChildrenAboutThePivot) {
  panel->set_local_scale({0.5f, 0.5f, 1});
  auto* child = world.create("child", panel)->add<RectTransform>();  // 100 x 100 at the panel's centre
  // The panel's pivot is its lower-left corner, so it shrinks towards (100, 50).
  EXPECT_EQ(panel->get<RectTransform>()->canvas_rect(), (Rect{{100, 50}, {200, 100}}));
  // The layout corner (250, 100) is (150, 50) away from the pivot; half of that added to (100, 50)
  // gives (175, 75).
  EXPECT_EQ(child->canvas_rect(), (Rect{{175, 75}, {50, 50}}));
  EXPECT_EQ(child->rect(), (Rect{{250, 100}, {100, 100}}));  // layout itself is unscaled
}

TEST_F(LayoutTest, TheObjectsPositionMovesTheElementInItsParentsUnits) {
  panel->set_local_scale({0.5f, 0.5f, 1});
  Object* child = element(panel, "child");  // 100 x 100 at the panel's centre
  child->add<Image>();
  child->add<Button>()->on_click.bind(recorder(), "Poke");
  Object* grandchild = element(child, "grandchild", {0, 0}, {10, 10});
  // Taken before the move, so the checks below compare differences and not fixed positions.
  const Rect before = child->get<RectTransform>()->canvas_rect();
  const Rect inner_before = grandchild->get<RectTransform>()->canvas_rect();

  child->set_local_position({40, 20, 7});  // z means nothing on a canvas
  EXPECT_EQ(child->get<RectTransform>()->canvas_rect(), (Rect{before.min + Vec2(20, 10), before.size}))
      << "the panel's half scale halves the move";
  // The grandchild moves by the same amount, as it has no offset or scale of its own.
  EXPECT_EQ(grandchild->get<RectTransform>()->canvas_rect().min, inner_before.min + Vec2(20, 10));
  // Pressed where it is drawn now, not where it was laid out.
  const Vec2 now = child->get<RectTransform>()->canvas_rect().center();
  EXPECT_EQ(models.ui.hit_test(now), child->get<Button>());
  // The child now starts 20 units further right and 10 higher, so its old corner is free, and the
  // panel has no graphic that could be hit.
  EXPECT_EQ(models.ui.hit_test(before.min + Vec2(2, 2)), nullptr);

  panel->set_local_position({-100, 0, 0});  // a moved parent takes its children along
  // The panel's own scale does not shorten its own move: its position counts in the canvas's
  // units, so the full 100 applies.
  EXPECT_EQ(panel->get<RectTransform>()->canvas_rect().min, Vec2(0, 50));
  // The two moves add up: 20 - 100 = -80 across and 10 + 0 = 10 up.
  EXPECT_EQ(child->get<RectTransform>()->canvas_rect().min, before.min + Vec2(-80, 10));
}

TEST_F(ModelsTest, CanvasScalesWithTheScreenBlendingWidthAndHeight) {
  Object* root = canvas();
  auto* c = root->get<Canvas>();
  EXPECT_EQ(c->size(), Vec2(1280, 720));  // headless: the reference resolution

  models.ui.set_screen_size({2560, 1440});
  EXPECT_FLOAT_EQ(c->scale_factor({2560, 1440}), 2.0f);
  // Twice the screen at twice the factor leaves the canvas size as it was.
  EXPECT_EQ(c->size(), Vec2(1280, 720));

  // A wider screen: factor sqrt(2 * 1) with match 0.5, so the canvas gets wider, not taller.
  models.ui.set_screen_size({2560, 720});
  EXPECT_NEAR(c->scale_factor({2560, 720}), std::sqrt(2.0f), 1e-5f);
  // About 1810 units wide, against the reference width of 1280.
  EXPECT_NEAR(c->size().x, 2560 / std::sqrt(2.0f), 1e-3f);

  // An element anchored to the right edge stays on the right edge of the screen.
  auto* rt = world.create("corner", root)->add<RectTransform>();
  rt->anchor_min = rt->anchor_max = rt->pivot = {1, 1};
  rt->size_delta = {100, 100};
  // The element's top-right corner must land on the screen's top-right corner, where y is 0.
  const Vec2 top_right = c->canvas_to_screen(rt->canvas_rect().max());
  EXPECT_NEAR(top_right.x, 2560, 1e-2f);
  EXPECT_NEAR(top_right.y, 0, 1e-2f);
  // Screen points have y down; canvas points y up.
  const Vec2 p = c->screen_to_canvas({0, 720});
  // (0, 720) is the lower-left corner of this screen, which is the origin of the canvas.
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
}

TEST_F(ModelsTest, AnExpandingCanvasKeepsItsWholeReferenceRectangleOnEveryScreen) {
  auto* c = canvas()->get<Canvas>();
  c->expand = true;
  struct Case {
    Vec2 screen;
    float factor;
  };
  // The factor is the smaller of the width and height ratios. For 1024 x 768 these are 0.8 and
  // about 1.07, so 0.8 is used and the canvas becomes 1280 x 960: one side fits exactly and the
  // other grows.
  for (const Case& k : {Case{{1280, 720}, 1.0f}, Case{{1920, 1080}, 1.5f}, Case{{1024, 768}, 0.8f}, Case{{720, 720}, 0.5625f},
                        Case{{2560, 720}, 1.0f}, Case{{640, 1000}, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << k.screen.x << "x" << k.screen.y);
    models.ui.set_screen_size(k.screen);
    EXPECT_FLOAT_EQ(c->scale_factor(k.screen), k.factor);
    // The size comes from a float division, so it may end up a hair below the reference.
    EXPECT_GE(c->size().x, 1280 - 1e-3f);
    EXPECT_GE(c->size().y, 720 - 1e-3f);
  }
}

TEST_F(ModelsTest, DrawListIsInDrawingOrderWithGroupAlpha) {
  Object* back = canvas("back", 0);
  Object* front = canvas("front", 5);
  // Created before the images on the back canvas but drawn last, so creation order alone cannot
  // pass this test.
  auto* top = element(front, "top")->add<Image>();
  Object* panel = element(back, "panel");
  panel->add<CanvasGroup>()->set_alpha(0.5f);
  auto* under = panel->add<Image>();
  auto* child = element(panel, "child")->add<Image>();
  child->color.a = 0.5f;
  // An inactive object must not reach the list, which is why three items are expected and not
  // four.
  element(back, "hidden")->add<Image>()->object()->set_active(false);

  const auto items = models.ui.draw_list();
  // Must hold before the items are read by index.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic, under);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_EQ(items[1].graphic, child);
  // The group's alpha also applies to the child and multiplies with its own: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
  EXPECT_EQ(items[2].graphic, top);  // higher sort order on top
}

}  // namespace
}  // namespace bw::test
