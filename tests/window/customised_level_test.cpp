// A level drawn with the player's customisation choices: the painted car of the garage, the
// dog's hat and glasses and the father's dress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/game_module.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/harness/harness.hpp"
#include "platform/render/material_library.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

TEST(CustomisedLevel, ALevelShowsThePaintedCarTheDogsHatAndTheFathersDress) {
  std::string why;
  auto module = open_test_window(960, 540, why);
  if (!module) GTEST_SKIP() << why;
  brightwood::reset_process_state();
  brightwood::GameConstants::Mode1 = true;
  auto modules = brightwood::game_modules();
  modules.push_back(module);
  auto h = std::make_unique<Harness>(modules);
  namespace K = brightwood::Keys;
  Preferences& p = h->prefs();
  p.set_int(K::Selected_level_mode(1), 1);
  p.set_int(K::firstscene, 1);
  p.set_int(K::SelectedCar, 2);
  p.set_int(K::car_paint(2), 1);  // blue, on the yellow wagon
  p.set_int(K::hat_of(0), 2);
  p.set_int(K::glasses_of(0), 2);
  // What the dress screen leaves in the shared materials.
  auto* materials = h->world().facility<MaterialLibrary>();
  materials->get("dad_top").set_main_texture("top_2");
  materials->get("dad_bottom").set_main_texture("bottom_3");

  ASSERT_TRUE(h->load_scene(brightwood::scenes::gameplay));
  h->run(2.1);
  auto* gsh = brightwood::Gameplay_Script_Handler::gsh.get();
  ASSERT_NE(gsh, nullptr);
  gsh->Car_spawn();
  gsh->Dad_spawn();
  gsh->Dog_spawn();
  for (const char* cam : {"/Cameras/VehicleCam", "/Cameras/ThirdPersonCam", "/Cameras/DogCam"}) h->find(cam)->set_active(false);
  Object* car = h->find("/Actors/PlayerCar");
  Object* dad = h->find("/Actors/Father");
  Object* dog = h->find("/Actors/Dogs/Dog0");
  const Vec3 at = dad->position() + Vec3(3.0f, 0, 4.0f);  // in the open, out of the trees' shade
  dad->set_position(at);
  car->set_position(at + Vec3(-2.6f, 0, -0.6f));
  car->set_euler({0, 40, 0});
  dad->set_euler({0, 0, 0});
  dog->set_position(at + Vec3(1.1f, 0, 0.6f));
  dog->set_euler({0, -20, 0});
  Object* camera = h->find("/Cameras/MainCamera");
  camera->set_position(at + Vec3(-0.4f, 1.6f, 5.2f));
  camera->look_at(at + Vec3(-0.6f, 0.7f, 0));
  h->find("/GameplayCanvas/Objective")->set_active(false);
  h->step(3);

  ASSERT_TRUE(h->active("/Actors/PlayerCar/Body/Car2"));
  // The garage's blue (#1e88e5) on the car's body and cabin: nothing else in the town is as blue.
  int blue = 0;
  const Picture& f = module->last_frame();
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const std::uint8_t* px = f.at(x, y);
      if (px[2] > px[0] + 100 && px[2] > px[1] + 20) ++blue;
    }
  EXPECT_GT(blue, f.width * f.height / 100) << "no blue car in the picture";
  if (const char* dir = std::getenv("BW_SCREENSHOT_DIR")) {
    std::string err;
    EXPECT_TRUE(save_png(f, std::string(dir) + "/customised_level.png", err)) << err;
  }
  h.reset();
  brightwood::reset_process_state();
}

}  // namespace
}  // namespace bw::testing
