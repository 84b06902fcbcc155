// What the renderer leaves out to save time must not show: the camera pass draws only what the
// camera sees but the shadow pass still takes what throws a shadow into view, round meshes get
// coarser with distance, casters whose shadow could land on nothing are left out of the shadow
// map, and sky cells behind the ground are not drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

class RenderPassesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    eye_ = world().create("Eye");
    eye_->set_position({0, 1, 0});
    eye_->add<Camera>()->clear = CameraClear::skybox;
    settings().set_quality_level(3);
  }
  MeshRenderer* shape(const std::string& name, Vec3 at, Color c, MeshShape mesh = MeshShape::box, Vec3 size = Vec3(1)) {
    Object* o = world().create(name);
    o->set_position(at);
    auto* r = o->add<MeshRenderer>();
    r->set_shape(mesh);
    r->size = size;
    r->use_color = true;
    r->color = c;
    return r;
  }
  RenderSettings& settings() { return *world().facility<RenderSettings>(); }
  static bool red(const std::uint8_t* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }

  Object* eye_ = nullptr;
};

// Pixels of the last frame more than `by` darker than in `before`.
int darkened(const Picture& before, const Picture& after, int by) {
  int n = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) {
      const std::uint8_t *p = before.at(x, y), *q = after.at(x, y);
      if ((p[0] + p[1] + p[2]) - (q[0] + q[1] + q[2]) > by) ++n;
    }
  return n;
}

// Looking down at the ground, with a box above the top edge of the view: the camera pass does
// not draw it, the shadow pass does, and its shadow lands in view (the light travels down, left
// and back towards the camera).
TEST_F(RenderPassesTest, ACasterOutOfViewStillThrowsItsShadowIntoView) {
  eye_->set_euler({30, 0, 0});
  shape("Ground", {0, -0.05f, 20}, {0.7f, 0.7f, 0.7f, 1}, MeshShape::box, {60, 0.1f, 60});
  frame();
  const Picture open = module_->last_frame();
  const int drawn = module_->stats().instances;
  shape("Overhead", {0, 4, 6}, {1, 1, 1, 1}, MeshShape::box, Vec3(1.2f));
  frame();
  EXPECT_EQ(module_->stats().instances, drawn) << "the box out of view was drawn in the camera pass";
  EXPECT_GT(darkened(open, module_->last_frame(), 60), 100) << "no shadow from the box out of view";
}

// A flat board raised over the ground throws its shadow, although the ground and the road lying
// on it are left out of the shadow map (nothing in view lies low enough for them to shade).
TEST_F(RenderPassesTest, ARaisedFlatBoardThrowsItsShadowOverGroundThatThrowsNone) {
  eye_->set_position({0, 4, 0});
  eye_->set_euler({35, 0, 0});
  shape("Ground", {0, -0.05f, 20}, {0.7f, 0.7f, 0.7f, 1}, MeshShape::box, {60, 0.1f, 60});
  shape("Road", {0, 0.01f, 20}, {0.5f, 0.5f, 0.5f, 1}, MeshShape::box, {4, 0.02f, 60});
  frame();
  const Picture open = module_->last_frame();
  MeshRenderer* board = shape("Board", {0, 2, 6}, {1, 1, 1, 1}, MeshShape::box, {1.5f, 0.02f, 1.5f});
  frame();
  EXPECT_GT(darkened(open, module_->last_frame(), 60), 500) << "the raised board throws no shadow";
  board->object()->set_active(false);
  frame();
  EXPECT_EQ(darkened(open, module_->last_frame(), 6), 0);
  EXPECT_EQ(darkened(module_->last_frame(), open, 6), 0);
}

// A sphere far off is drawn with fewer triangles than the same sphere close up, and still shows.
TEST_F(RenderPassesTest, RoundMeshesGetCoarserWithDistanceAndStillShow) {
  for (MeshShape mesh : {MeshShape::sphere, MeshShape::cylinder, MeshShape::capsule, MeshShape::cone}) {
    SCOPED_TRACE("mesh " + std::to_string(static_cast<int>(mesh)));
    MeshRenderer* r = shape("Round", {0, 1, 3}, {1, 0, 0, 1}, mesh);
    frame();
    const int near_triangles = module_->stats().triangles;
    r->object()->set_position({0, 1, 60});
    r->size = Vec3(4);
    frame();
    EXPECT_LT(module_->stats().triangles, near_triangles);
    const glm::ivec3 c = pixel(0.5f, 0.5f);
    EXPECT_TRUE(c.x > 2 * std::max(c.y, c.z)) << "the far shape is not drawn";
    world().destroy(r->object());
    frame();
  }
}

// See-through things are drawn from both sides, the back lit as the side facing the camera.
TEST_F(RenderPassesTest, ASeeThroughQuadSeenFromBehindIsLit) {
  eye_->get<Camera>()->clear = CameraClear::solid_color;
  eye_->get<Camera>()->clear_color = {0, 0, 0, 1};
  MeshRenderer* q = shape("Pane", {0, 1, 2}, {1, 0, 0, 0.8f}, MeshShape::quad, Vec3(3));
  frame();
  const glm::ivec3 front = pixel(0.5f, 0.5f);
  q->object()->set_euler({0, 180, 0});
  frame();
  const glm::ivec3 back = pixel(0.5f, 0.5f);
  EXPECT_GT(back.x, 2 * std::max(back.y, back.z)) << "the back of the pane is not drawn";
  EXPECT_NEAR(back.x, front.x, 20) << "the back of the pane is lit differently";
}

// Parts of the sky behind the ground are not drawn; after frames full of red, no red may be left
// anywhere, whichever way the camera looks and whether the sky is plain or textured.
TEST_F(RenderPassesTest, TheSkyIsDrawnWhereverTheGroundLeavesAGap) {
  auto& lib = *world().facility<MaterialLibrary>();
  Material sky;
  sky.name = "test_sky_blue";
  sky.main_texture = "solid #4080ff #4080ff";
  lib.define(sky);
  // Ground with its far edge in view, a road across it and a plane beside it.
  shape("Ground", {0, -0.05f, 30}, {0.3f, 0.6f, 0.3f, 1}, MeshShape::box, {80, 0.1f, 60});
  shape("Road", {0, 0.01f, 30}, {0.4f, 0.4f, 0.4f, 1}, MeshShape::box, {4, 0.02f, 60});
  shape("Field", {-60, 0, 30}, {0.5f, 0.5f, 0.3f, 1}, MeshShape::plane, {40, 1, 40});
  MeshRenderer* wall = shape("Red", {0, 1, 1}, {1, 0, 0, 1}, MeshShape::box, {50, 50, 0.1f});
  Material unlit;
  unlit.name = "test_unlit";
  unlit.shader = "unlit";
  lib.define(unlit);
  wall->material = "test_unlit";
  struct View {
    Vec3 euler;
    bool textured;
    float far = 1000;  // a near far plane cuts the ground off before its edge
  };
  for (const View& v : std::vector<View>{{{0, 0, 0}, false},
                                         {{10, 0, 0}, false},
                                         {{-5, 40, 0}, false},
                                         {{20, 180, 0}, false},
                                         {{0, 0, 0}, true},
                                         {{8, -70, 0}, true},
                                         {{5, 10, 0}, false, 15}}) {
    SCOPED_TRACE("looking " + std::to_string(v.euler.x) + ", " + std::to_string(v.euler.y) +
                 (v.textured ? ", textured sky" : ", plain sky") + ", far plane " + std::to_string(v.far));
    settings().set_sky_material(v.textured ? "test_sky_blue" : "");
    eye_->get<Camera>()->far_clip = v.far;
    eye_->set_euler({0, 0, 0});
    wall->object()->set_active(true);
    frame(3);
    ASSERT_TRUE(red(module_->last_frame().at(160, 120)));
    wall->object()->set_active(false);
    eye_->set_euler(v.euler);
    frame();
    const Picture& f = module_->last_frame();
    int left = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) left += red(f.at(x, y)) ? 1 : 0;
    EXPECT_EQ(left, 0) << "pixels of the old picture show through";
  }
}

// An inset camera draws its own view over a corner of the picture and nowhere else; switched
// off, the main view fills the picture again.
TEST_F(RenderPassesTest, AnInsetCameraDrawsItsViewInItsCornerOnly) {
  eye_->get<Camera>()->clear = CameraClear::solid_color;
  eye_->get<Camera>()->clear_color = {1, 0, 0, 1};
  Object* inset = world().create("Inset");
  auto* cam = inset->add<Camera>();
  cam->clear = CameraClear::solid_color;
  cam->clear_color = {0, 0, 1, 1};
  cam->viewport = {0.6f, 0.6f, 0.4f, 0.4f};  // the top right
  cam->depth = 5;                            // an inset never takes over the main view, whatever its depth
  frame(2);
  auto blue = [](glm::ivec3 p) { return p.z > 150 && p.x < 80; };
  auto is_red = [](glm::ivec3 p) { return p.x > 150 && p.z < 80; };
  EXPECT_TRUE(blue(pixel(0.9f, 0.1f)));  // y down: the top right corner
  EXPECT_TRUE(is_red(pixel(0.1f, 0.9f)));
  EXPECT_TRUE(is_red(pixel(0.5f, 0.5f)));
  EXPECT_TRUE(is_red(pixel(0.9f, 0.9f)));
  inset->set_active(false);
  frame(2);
  EXPECT_TRUE(is_red(pixel(0.9f, 0.1f)));
}

// Two insets each show their own view of one box: centred in the one, off to the side in the
// other, whose centre shows its background.
TEST_F(RenderPassesTest, TwoInsetsShowTheirOwnViews) {
  eye_->get<Camera>()->clear = CameraClear::solid_color;
  eye_->get<Camera>()->clear_color = {1, 0, 0, 1};
  shape("Box", {0, 1, 5}, {0, 1, 0, 1}, MeshShape::box, Vec3(3));
  auto inset = [&](const char* name, Vec4 viewport, float x) {
    Object* o = world().create(name);
    o->set_position({x, 1, 0});
    auto* cam = o->add<Camera>();
    cam->clear = CameraClear::solid_color;
    cam->clear_color = {0, 0, 1, 1};
    cam->viewport = viewport;
  };
  inset("Facing", {0.0f, 0.6f, 0.4f, 0.4f}, 0);  // top left, the box in the middle
  inset("Beside", {0.6f, 0.6f, 0.4f, 0.4f}, 4);  // top right, the box off to the left
  frame(2);
  auto green = [](glm::ivec3 p) { return p.y > 40 && p.x < 20 && p.z < 20; };
  auto blue = [](glm::ivec3 p) { return p.z > 150 && p.x < 80 && p.y < 80; };
  EXPECT_TRUE(green(pixel(0.2f, 0.2f)));
  EXPECT_TRUE(blue(pixel(0.8f, 0.2f)));
  EXPECT_TRUE(green(pixel(0.62f, 0.2f)));
}

}  // namespace
}  // namespace bw::testing
