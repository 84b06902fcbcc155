#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/anim/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/window/pose.hpp"
#include "platform/window/scene_renderer.hpp"
#include "tests/support/glb.hpp"
#include "tests/support/skinned_glb.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

class RenderTest : public WindowTest {
 protected:
  Camera* camera(const std::string& name, Vec3 at, float depth, Color clear, CameraClear mode = CameraClear::solid_color) {
    Object* o = world().create(name);
    o->set_position(at);
    auto* c = o->add<Camera>();
    c->depth = depth;
    c->clear = mode;
    c->clear_color = clear;
    return c;
  }
  MeshRenderer* box(const std::string& name, Vec3 at, Color c, MeshShape shape = MeshShape::box) {
    Object* o = world().create(name);
    o->set_position(at);
    auto* r = o->add<MeshRenderer>();
    r->set_shape(shape);
    r->use_color = true;
    r->color = c;
    return r;
  }
  // Unlit scenes are dark, so a colour is told by its dominant channel, not its brightness.
  static bool dominant(int c, int o1, int o2) { return c >= 40 && c > 2 * std::max(o1, o2); }
  static bool reddish(glm::ivec3 p) { return dominant(p.x, p.y, p.z); }
  static bool greenish(glm::ivec3 p) { return dominant(p.y, p.x, p.z); }
  static bool bluish(glm::ivec3 p) { return dominant(p.z, p.x, p.y); }
};

// The world is left-handed: looking along +z, +x is on the right. A mirrored view would swap
// every left and right in the game (the father's house, the joystick's direction).
TEST_F(RenderTest, ShowsWhatIsInFrontOfTheCameraTheRightWayRound) {
  camera("Eye", {0, 0, 0}, 0, {0, 0, 0, 1});
  box("Ahead", {0, 0, 5}, {1, 0, 0, 1});
  box("Right", {2.5f, 0, 5}, {0, 1, 0, 1});
  box("Behind", {0, 0, -5}, {0, 0, 1, 1});
  frame();
  EXPECT_TRUE(reddish(pixel(0.5f, 0.5f))) << "centre";
  EXPECT_TRUE(greenish(pixel(0.75f, 0.5f))) << "right of centre";
  EXPECT_FALSE(greenish(pixel(0.25f, 0.5f))) << "left of centre";
  const Picture& f = module_->last_frame();
  for (int y = 0; y < f.height; y += 7)
    for (int x = 0; x < f.width; x += 7)
      ASSERT_FALSE(bluish({f.at(x, y)[0], f.at(x, y)[1], f.at(x, y)[2]})) << "behind the camera";
}

TEST_F(RenderTest, EveryPrimitiveShowsItsOutsideFacingTheCamera) {
  camera("Eye", {0, 0, 0}, 0, {0, 0, 0, 1});
  box("Shape", {0, 0, 4}, {1, 0, 0, 1});
  for (MeshShape s :
       {MeshShape::box, MeshShape::sphere, MeshShape::cylinder, MeshShape::capsule, MeshShape::cone, MeshShape::quad}) {
    world().find("Shape")->get<MeshRenderer>()->set_shape(s);
    frame();
    EXPECT_TRUE(reddish(pixel(0.5f, 0.5f))) << "shape " << static_cast<int>(s);
  }
}

TEST_F(RenderTest, TheHighestEnabledCameraIsShownAndSwitchingItOffShowsTheNext) {
  camera("Main", {0, 0, 0}, 0, {1, 0, 0, 1});
  Camera* cut = camera("Cutscene", {0, 0, 0}, 5, {0, 0, 1, 1});
  frame();
  EXPECT_TRUE(bluish(pixel(0.5f, 0.5f)));
  cut->object()->set_active(false);
  frame();
  EXPECT_TRUE(reddish(pixel(0.5f, 0.5f)));
  cut->object()->set_active(true);
  frame();
  EXPECT_TRUE(bluish(pixel(0.5f, 0.5f)));
}

// A quad filling the view, textured top half one colour and bottom half another: moving the
// texture's offset by half a repeat (water scrolling) or swapping the material's texture (the
// father's dress) shows at once on everything drawn with that material.
TEST_F(RenderTest, TextureOffsetAndTextureSwapShowAtOnce) {
  camera("Eye", {0, 0, 0}, 0, {0, 0, 0, 1});
  auto& lib = *world().facility<MaterialLibrary>();
  Material m;
  m.name = "test_stripes";
  m.main_texture = "stripes #ff0000 #0000ff 1 64";
  m.shader = "unlit";
  lib.define(m);
  for (const char* name : {"Left", "Right"}) {
    MeshRenderer* q = box(name, {name[0] == 'L' ? -0.6f : 0.6f, 0, 1.2f}, {1, 1, 1, 1}, MeshShape::quad);
    q->use_color = false;
    q->material = "test_stripes";
  }
  frame();
  const glm::ivec3 before = pixel(0.3f, 0.35f);
  EXPECT_TRUE(reddish(before) || bluish(before));
  lib.get("test_stripes").main_texture_offset = {0, 0.5f};
  frame();
  const glm::ivec3 after = pixel(0.3f, 0.35f);
  EXPECT_NE(reddish(before), reddish(after)) << "the offset did not move the picture";
  EXPECT_EQ(reddish(pixel(0.3f, 0.35f)), reddish(pixel(0.7f, 0.35f))) << "both quads share the material";
  lib.get("test_stripes").set_main_texture("solid #00ff00 #00ff00");
  frame();
  EXPECT_TRUE(greenish(pixel(0.3f, 0.35f)));
  EXPECT_TRUE(greenish(pixel(0.7f, 0.65f)));
}

TEST_F(RenderTest, QualityLevelsChangeResolutionAndCostlyChangesWaitForASceneLoad) {
  camera("Eye", {0, 0, 0}, 0, {0, 0, 0, 1});
  auto* rs = world().facility<RenderSettings>();
  rs->set_quality_level(0);
  frame();
  const Vec2 low = module_->renderer().target_size();
  rs->set_quality_level(5);
  frame();
  const Vec2 high = module_->renderer().target_size();
  EXPECT_LT(low.x, high.x);
  EXPECT_EQ(high, Vec2(320, 240));
  EXPECT_GT(module_->renderer().samples(), 0) << "the top level draws with multisampling";
  EXPECT_GT(module_->renderer().quality().shadow_map_size, 0);
  // As the settings dialog does it: the costly part waits for the next scene load.
  rs->set_quality_level(1, false);
  frame();
  EXPECT_GT(module_->renderer().samples(), 0);
  EXPECT_GT(module_->renderer().quality().shadow_map_size, 0);
  EXPECT_LT(module_->renderer().target_size().x, 320) << "resolution follows at once";
  ASSERT_TRUE(engine_->start(0));
  frame();
  EXPECT_EQ(module_->renderer().samples(), 0);
  EXPECT_EQ(module_->renderer().quality().shadow_map_size, 0);
  EXPECT_FALSE(rs->expensive_changes_pending());
}

TEST_F(RenderTest, AGameSceneWithTownModelsAndInterfaceIsFarFromBlank) {
  ASSERT_TRUE(engine_->start(0));
  frame(3);
  const Picture& f = module_->last_frame();
  EXPECT_GT(f.distinct_colours(), 1500u);
  // The town's props and people are models of a part or two each: copies of a part share a draw
  // in each pass (the lit one and the shadow's), so the draws stay within two an instance.
  EXPECT_GT(module_->stats().instances, 30);
  EXPECT_LE(module_->stats().draw_calls, 2 * module_->stats().instances);
  EXPECT_GT(module_->stats().ui_draw_calls, 0);
}

// A backdrop that fills the window opaquely (a loading screen, the menu's) hides the whole scene,
// which is then not drawn at all; anything less and the scene shows as before.
TEST_F(RenderTest, AnOpaqueBackdropOverTheWholeWindowHidesTheSceneAndOnlyThen) {
  camera("Eye", {0, 0, 0}, 0, {0, 0, 0, 1});
  box("Ahead", {0, 0, 3}, {1, 0, 0, 1});
  Object* canvas = world().create("Canvas");
  canvas->add<Canvas>()->reference_resolution = {320, 240};
  canvas->add<RectTransform>();
  Object* backdrop = world().create("Backdrop", canvas);
  auto* rt = backdrop->add<RectTransform>();
  rt->anchor_min = {0, 0};
  rt->anchor_max = {1, 1};
  auto* image = backdrop->add<Image>();
  struct Case {
    const char* what;
    float alpha;
    Vec2 grow;  // on the window's size
    bool scene_drawn;
  };
  for (const Case& c :
       {Case{"opaque, whole window", 1.0f, {0, 0}, false}, Case{"opaque, larger than the window", 1.0f, {40, 40}, false},
        Case{"see-through", 0.5f, {0, 0}, true}, Case{"a border left", 1.0f, {-20, -20}, true}}) {
    SCOPED_TRACE(c.what);
    rt->size_delta = c.grow;
    image->color = {0, 0, 1, c.alpha};
    frame();
    EXPECT_EQ(module_->stats().draw_calls > 0, c.scene_drawn);
    const glm::ivec3 centre = pixel(0.5f, 0.5f);
    if (c.alpha < 1)
      EXPECT_GT(centre.x, 15) << "the box does not show through";
    else
      EXPECT_EQ(centre, glm::ivec3(0, 0, 255)) << "the backdrop is not drawn as it is";
  }
  backdrop->set_active(false);
  frame();
  EXPECT_TRUE(reddish(pixel(0.5f, 0.5f)));
}

// A model of two halves facing its front (glTF's +z): red on the model's left (glTF's +x), green
// on its right. Turned to face the camera, its left is on the viewer's right, as a person's is.
std::string two_halves_model() {
  std::string bin;
  put(bin, std::vector<float>{0, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0.5f, 0.5f});
  put(bin, std::vector<float>{-0.5f, -0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f});
  put(bin, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3});
  auto quad = [](int positions, int material) {
    return nlohmann::json{{"primitives", {{{"attributes", {{"POSITION", positions}}}, {"indices", 2}, {"material", material}}}}};
  };
  auto colour = [](float r, float g) { return nlohmann::json{{"pbrMetallicRoughness", {{"baseColorFactor", {r, g, 0, 1}}}}}; };
  const nlohmann::json gltf = {
      {"asset", {{"version", "2.0"}}},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Sign"}, {"children", {1, 2}}}, {{"name", "Left"}, {"mesh", 0}}, {{"name", "Right"}, {"mesh", 1}}}},
      {"meshes", {quad(0, 0), quad(1, 1)}},
      {"materials", {colour(1, 0), colour(0, 1)}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
        {{"bufferView", 0}, {"byteOffset", 48}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteLength", 96}}, {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 12}}}},
      {"buffers", {{{"byteLength", bin.size()}}}},
  };
  return pack_glb(gltf, bin);
}

TEST_F(RenderTest, DrawsModelsFacingTheirObjectsForwardAndInstancesRepeatedOnes) {
  const auto file = showcase_data_root() / "models" / "halves.glb";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << two_halves_model();
  camera("Eye", {0, 0, 0}, 0, {0, 0, 0, 1});
  Object* sign = world().create("Sign");
  sign->set_position({0, 0, 3});
  sign->set_rotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
  auto* r = sign->add<MeshRenderer>();
  r->model = "models/halves.glb";
  r->size = Vec3(2);
  frame();
  EXPECT_TRUE(reddish(pixel(0.6f, 0.5f))) << "the model's left, on the viewer's right";
  EXPECT_TRUE(greenish(pixel(0.4f, 0.5f))) << "the model's right, on the viewer's left";
  const int one = module_->stats().draw_calls;

  // Thirty more cost no more calls: each part is one instanced batch.
  std::vector<Object*> copies;
  for (int i = 0; i < 30; ++i) {
    Object* o = copies.emplace_back(world().create("Copy"));
    o->set_position({static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 12});
    o->add<MeshRenderer>()->model = "models/halves.glb";
  }
  frame();
  EXPECT_EQ(module_->stats().draw_calls, one);
  EXPECT_GE(module_->stats().instances, 31 * 2);

  // Naming one mesh draws only that one.
  for (Object* o : copies) o->set_active(false);
  r->mesh = "Right";
  frame();
  EXPECT_TRUE(greenish(pixel(0.4f, 0.5f)));
  EXPECT_FALSE(reddish(pixel(0.6f, 0.5f)));

  // A piece given a shared material wears it in place of its own colours (the father's dress),
  // and a new texture on the material re-dresses it at once.
  auto& lib = *world().facility<MaterialLibrary>();
  Material dress;
  dress.name = "test_dress";
  dress.main_texture = "solid #0000ff #0000ff";
  dress.shader = "unlit";
  lib.define(dress);
  r->material = "test_dress";
  frame();
  EXPECT_TRUE(bluish(pixel(0.4f, 0.5f)));
  lib.get("test_dress").set_main_texture("solid #ff0000 #ff0000");
  frame();
  EXPECT_TRUE(reddish(pixel(0.4f, 0.5f)));
  r->material.clear();
  frame();
  EXPECT_TRUE(greenish(pixel(0.4f, 0.5f))) << "without the material it has its own colours again";
}

// A skinned model is drawn posed by its skeleton, in the main pass and the shadow pass alike:
// the column's top half folds over to the other side as its clip bends the top bone.
TEST_F(RenderTest, DrawsSkinnedModelsInTheirPose) {
  const auto file = showcase_data_root() / "models" / "column.glb";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << SkinnedModel().glb();
  world().facility<RenderSettings>()->set_quality_level(3);
  camera("Eye", {0, 1, -1}, 0, {0, 0, 0, 1});
  Object* column = world().create("Column");
  column->set_active(false);
  column->set_position({0, 0, 3});
  column->set_rotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
  column->add<MeshRenderer>()->model = "models/column.glb";
  column->add<Animator>()->default_state = "bend";
  column->set_active(true);
  // Where a point of the plane z = 3 is in the picture, 60 degrees high.
  auto at = [](float x, float y) {
    const float t = std::tan(glm::radians(30.0f)), d = 4;
    return std::pair{0.5f + x / d / (2 * t * 320.0f / 240.0f), 0.5f - (y - 1) / d / (2 * t)};
  };
  auto lit = [&](float x, float y) {
    const auto [fx, fy] = at(x, y);
    const glm::ivec3 p = pixel(fx, fy);
    return p.x + p.y + p.z > 90;
  };
  frame();
  EXPECT_TRUE(lit(0.5f, 1.5f)) << "near the bind pose, the upper half stands on the right";
  EXPECT_TRUE(lit(0.5f, 0.5f));
  EXPECT_FALSE(lit(-0.6f, 1.5f));
  frame(70);
  EXPECT_FALSE(lit(0.5f, 1.5f)) << "bent over";
  EXPECT_TRUE(lit(-0.6f, 1.5f));
  EXPECT_TRUE(lit(0.5f, 0.1f)) << "the root's half stays";

  // A second one in another pose is drawn in the same instanced batch, each in its own pose.
  const int calls = module_->stats().draw_calls;
  Object* other = world().create("Other");
  other->set_active(false);
  other->set_position({-2, 0, 3});
  other->set_rotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
  other->add<MeshRenderer>()->model = "models/column.glb";
  other->add<Animator>()->default_state = "Still";  // no clip of that name: the rest pose
  other->set_active(true);
  frame();
  EXPECT_TRUE(lit(-1.5f, 1.5f)) << "the second stands straight";
  EXPECT_FALSE(lit(0.5f, 1.5f)) << "the first is still bent";
  EXPECT_EQ(module_->stats().draw_calls, calls);
}

// The procedural poses are for capsule models: a model with a skin under the same animator is
// moved by its clips alone.
TEST_F(RenderTest, LeavesSkinnedModelsToTheirClips) {
  const auto file = showcase_data_root() / "models" / "column.glb";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << SkinnedModel().glb();
  Object* dog = world().create("Dog");
  dog->add<Animator>()->set_bool("walking", true);
  world().create("LegL", dog)->add<MeshRenderer>()->set_shape(MeshShape::capsule);
  frame();
  Poser poser;
  poser.update(world(), 1.0);
  EXPECT_GT(poser.posed_parts(), 0u);
  Object* body = world().create("Body", dog);
  body->set_active(false);
  body->add<MeshRenderer>()->model = "models/column.glb";
  body->set_active(true);
  frame();
  poser.update(world(), 1.0);
  EXPECT_EQ(poser.posed_parts(), 0u);
}

}  // namespace
}  // namespace bw::testing
