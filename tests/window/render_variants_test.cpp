// The scene program is built in variants (shadow filter, fog formula, textured or not) and the
// sky in others; each quality level and look of a scene picks a different one, so each is drawn
// here at least once and checked for what it is there for.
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

class RenderVariantsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    Object* eye = world().create("Eye");
    eye->set_position({0, 1, 0});
    eye->add<Camera>()->clear = CameraClear::skybox;
    auto& lib = *world().facility<MaterialLibrary>();
    Material blue;
    blue.name = "test_blue";
    blue.main_texture = "solid #0000ff #0000ff";
    lib.define(blue);
    Material sky;
    sky.name = "test_sky";
    sky.main_texture = "solid #ff00ff #ff00ff";
    lib.define(sky);
    shape("Ground", {0, 0, 20}, {0.6f, 0.6f, 0.6f, 1}, MeshShape::plane)->size = Vec3(100, 1, 100);
    shape("Red", {-0.8f, 1, 4}, {1, 0, 0, 1});
    shape("Blue", {0.8f, 1, 4}, {1, 1, 1, 1})->material = "test_blue";
  }
  MeshRenderer* shape(const std::string& name, Vec3 at, Color c, MeshShape mesh = MeshShape::box, float scale = 1) {
    Object* o = world().create(name);
    o->set_position(at);
    o->set_local_scale(Vec3(scale));
    auto* r = o->add<MeshRenderer>();
    r->set_shape(mesh);
    r->use_color = true;
    r->color = c;
    return r;
  }
  RenderSettings& settings() { return *world().facility<RenderSettings>(); }
  static bool dominant(int c, int o1, int o2) { return c >= 40 && c > 2 * std::max(o1, o2); }
};

TEST_F(RenderVariantsTest, EveryQualityLevelDrawsPlainAndTexturedShapesUnderEitherSkyWithOrWithoutFog) {
  for (int level = 0; level < RenderSettings::quality_level_count; ++level)
    for (bool textured_sky : {false, true})
      for (bool fog : {false, true}) {
        SCOPED_TRACE("quality " + std::to_string(level) + (textured_sky ? ", textured sky" : ", plain sky") +
                     (fog ? ", fog" : ""));
        settings().set_quality_level(level);
        settings().set_sky_material(textured_sky ? "test_sky" : "");
        settings().fog = fog;  // thin: the shapes and the sky overhead keep their colours
        frame();
        const glm::ivec3 red = pixel(0.35f, 0.5f), blue = pixel(0.65f, 0.5f), sky = pixel(0.5f, 0.05f);
        EXPECT_TRUE(dominant(red.x, red.y, red.z)) << "plain box";
        EXPECT_TRUE(dominant(blue.z, blue.x, blue.y)) << "textured box";
        if (textured_sky) {
          EXPECT_TRUE(sky.x > 150 && sky.z > 150 && sky.y < 80) << "magenta sky texture";
        } else {
          EXPECT_TRUE(sky.z > sky.x && sky.z > 150) << "blue gradient sky";
        }
      }
}

// A box far off in fog takes the fog's colour; without fog it keeps its own.
TEST_F(RenderVariantsTest, LinearAndDenseFogHideAFarBox) {
  shape("Far", {0, 10, 150}, {0, 1, 0, 1}, MeshShape::box, 20);
  struct Case {
    bool fog;
    float density;  // 0: linear fog
    bool green;
  };
  for (const Case& c : std::vector<Case>{{false, 0, true}, {true, 0, false}, {true, 0.05f, false}}) {
    SCOPED_TRACE("fog " + std::to_string(c.fog) + " density " + std::to_string(c.density));
    settings().set_quality_level(3);
    settings().fog = c.fog;
    settings().fog_density = c.density;
    settings().fog_color = {0.5f, 0.5f, 0.5f, 1};
    frame(2);
    const glm::ivec3 far = pixel(0.5f, 0.44f);
    EXPECT_EQ(dominant(far.y, far.x, far.z), c.green) << far.x << " " << far.y << " " << far.z;
  }
}

// A box held up over the ground throws its shadow (the light travels down, left and towards the
// camera) from the second level up, through either shadow filter.
TEST_F(RenderVariantsTest, ShadowsFallFromTheSecondQualityLevelUp) {
  world().find("Red")->set_active(false);
  world().find("Blue")->set_active(false);
  shape("Roof", {0, 3, 8}, {1, 1, 1, 1}, MeshShape::box, 2);
  for (int level = 0; level < RenderSettings::quality_level_count; ++level) {
    SCOPED_TRACE("quality " + std::to_string(level));
    settings().set_quality_level(level);
    frame();
    // Ground seen at (-1.2, 0, 6.1), in the shadow, and at (1.2, 0, 6.1), clear of it.
    const glm::ivec3 shade = pixel(0.37f, 0.64f), open = pixel(0.63f, 0.64f);
    const int darker = (open.x + open.y + open.z) - (shade.x + shade.y + shade.z);
    if (level >= 2)
      EXPECT_GT(darker, 60) << "no shadow";
    else
      EXPECT_LT(std::abs(darker), 10) << "a shadow without shadow maps";
  }
}

}  // namespace
}  // namespace bw::testing
