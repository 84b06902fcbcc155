/*
 * Runs a whole engine on a small scene written to a temporary folder, to show that the physics
 * module supplies working physics, navigation and tween systems and that scene files can name its
 * component types. The files must exist before the engine starts, since starting loads the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/physics_engine_module.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/tween/tween.hpp"

namespace bw::test {
namespace {

// The engine assembly gets the three systems from the module and scenes declare the types.
TEST(PhysicsEngineModule, InstallsItsSystemsAndTypesIntoTheEngine) {
  const auto dir = std::filesystem::temp_directory_path() / "bw_physics_engine";
  std::filesystem::create_directories(dir / "scenes");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // engine reads it.
  std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["scenes/yard.json"]})";
  std::ofstream(dir / "scenes/yard.json") << R"({"objects": [
      {"name": "Ground", "components": [{"type": "PlaneCollider", "size": [20, 20]}, {"type": "NavMeshSurface"}]},
      {"name": "Ball", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "mass": 2}]}]})";
  EngineOptions o;
  o.data_root = dir;
  Engine engine(o, {std::make_shared<PhysicsEngineModule>()});
  ASSERT_TRUE(engine.start(0)) << (engine.load_errors().empty() ? "" : engine.load_errors()[0].text());
  World& w = engine.world();
  ASSERT_NE(physics(w), nullptr);
  ASSERT_NE(nav(w), nullptr);
  ASSERT_NE(tweens(w), nullptr);
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);
  // After two simulated seconds the ball has dropped from 3 and rests with its centre one radius
  // above the plane.
  EXPECT_NEAR(w.find("Ball")->position().y, 0.5f, 0.05f);
  EXPECT_TRUE(nav(w)->has_mesh());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bw::test
