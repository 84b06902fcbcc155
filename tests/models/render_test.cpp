/*
 * Checks how renderers share and tint materials, which camera a world treats as active, and how
 * render settings limit what they are given. The material tests run on the fixture's own world,
 * where renderers look a material up by name. The camera table builds a fresh world for every
 * case, once with a render registry and once without, so both ways of finding the camera must
 * agree. The settings test needs no world.
 */
#include <functional>

#include "models_fixture.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material_asset.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"

namespace bw::test {
namespace {

TEST_F(ModelsTest, RenderersNamingAMaterialShareOneInstance) {
  Object* holder = world.create("materials");
  // The holder stays inactive while the fields are filled in, so the asset already has its name
  // and texture when the object is switched on.
  holder->set_active(false);
  auto* asset = holder->add<MaterialAsset>();
  asset->name = "DadDress";
  asset->main_texture = "dress_blue";
  holder->set_active(true);

  auto* dad = world.create("dad")->add<MeshRenderer>();
  auto* poster = world.create("poster")->add<MeshRenderer>();
  dad->material = poster->material = "DadDress";
  ASSERT_NE(dad->shared_material(), nullptr);
  // Compares pointers, not contents: one shared instance is why a single texture change below
  // reaches both renderers.
  EXPECT_EQ(dad->shared_material(), poster->shared_material());

  models.materials.get("DadDress").set_main_texture("dress_red");
  EXPECT_EQ(dad->shared_material()->main_texture, "dress_red");
  EXPECT_EQ(poster->shared_material()->main_texture, "dress_red");

  // The next scene declares it again: the run-time swap is kept.
  Object* again = world.create("materials again");
  again->set_active(false);
  auto* second = again->add<MaterialAsset>();
  second->name = "DadDress";
  second->main_texture = "dress_blue";
  again->set_active(true);
  EXPECT_EQ(dad->shared_material()->main_texture, "dress_red");
  // Declaring the same name twice must not add a second entry.
  EXPECT_EQ(models.materials.size(), 1u);
}

TEST_F(ModelsTest, ColourOverrideTintsOneRendererOnly) {
  auto* a = world.create("a")->add<MeshRenderer>();
  auto* b = world.create("b")->add<MeshRenderer>();
  a->material = b->material = "Paint";
  // No asset declares "Paint"; the entry that get() hands back is the one both renderers resolve
  // by name.
  models.materials.get("Paint").color = {0, 0, 1, 1};
  a->use_color = true;
  a->color = {1, 0, 0, 1};
  EXPECT_EQ(a->draw_color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(b->draw_color(), (Color{0, 0, 1, 1}));
  // The tint belongs to the renderer, so the shared material is still blue.
  EXPECT_EQ(models.materials.get("Paint").color, (Color{0, 0, 1, 1}));
}

TEST(ActiveCamera, IsTheHighestEnabledOneOnAnActiveObject) {
  struct Case {
    const char* what;
    std::function<void(Camera* main, Camera* cutscene, Camera* overlay)> arrange;
    int expected;  // 0 main, 1 cutscene, 2 overlay, -1 none
  };
  // Cameras are created in the order main, cutscene, overlay, and that order breaks ties. With the
  // overlay disabled, main and cutscene have equal depth and the later one, cutscene, wins.
  const std::vector<Case> cases = {
      {"highest depth wins", [](Camera*, Camera*, Camera* o) { o->depth = 5; }, 2},
      {"disabled camera skipped",
       [](Camera*, Camera*, Camera* o) {
         o->depth = 5;
         o->set_enabled(false);
       },
       1},
      {"camera on an inactive object skipped",
       [](Camera*, Camera* c, Camera* o) {
         o->depth = 5;
         // The overlay would win on depth and the cutscene on the tie, so both must go inactive
         // before main is chosen.
         o->object()->set_active(false);
         c->object()->set_active(false);
       },
       0},
      {"equal depth: the one switched on last",
       [](Camera* m, Camera*, Camera*) {
         // Switching main off and on makes it the latest, ahead of the overlay that was created
         // last.
         m->object()->set_active(false);
         m->object()->set_active(true);
       },
       0},
      {"none left",
       [](Camera* m, Camera* c, Camera* o) {
         m->set_enabled(false);
         c->set_enabled(false);
         o->set_enabled(false);
       },
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool with_registry : {true, false}) {
      ModelsWorld t;
      // Done before any camera exists, so none of them can be entered in a registry.
      if (!with_registry) t.world.provide<RenderRegistry>(nullptr);  // found by walking the scene instead
      Camera* cams[] = {t.world.create("main")->add<Camera>(), t.world.create("cutscene")->add<Camera>(),
                        t.world.create("overlay")->add<Camera>()};
      c.arrange(cams[0], cams[1], cams[2]);
      EXPECT_EQ(active_camera(t.world), c.expected < 0 ? nullptr : cams[c.expected]) << "registry " << with_registry;
    }
  }
}

TEST(RenderSettingsTest, QualityVsyncAndAntialiasingStayInRange) {
  RenderSettings s;
  // Too high a level is lowered to the top one, 5.
  s.set_quality_level(9);
  EXPECT_EQ(s.quality_level(), 5);
  s.set_quality_level(1, false);
  EXPECT_EQ(s.quality_level(), 1);
  EXPECT_TRUE(s.expensive_changes_pending());
  EXPECT_EQ(RenderSettings::quality_name(5), "Ultra");
  s.set_vsync_count(-2);
  EXPECT_EQ(s.vsync_count(), 0);
  // Pairs of requested and used sample counts: a request drops to the nearest of 0, 2, 4 or 8
  // below it, so 3 gives 2 and 16 gives 8.
  const std::vector<std::pair<int, int>> aa = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {8, 8}, {16, 8}};
  for (auto [asked, used] : aa) {
    s.set_antialiasing(asked);
    EXPECT_EQ(s.msaa_samples(), used) << asked;
  }
  s.set_antialiasing(1);
  EXPECT_EQ(s.antialiasing(), 1);  // what the game asked for stays readable
}

}  // namespace
}  // namespace bw::test
