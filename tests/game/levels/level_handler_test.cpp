// The mother's levels on foot and in the car: the engine switch between them and her
// transformation into the fighting form, step by step in scaled time.
#include <glm/gtc/quaternion.hpp>

#include "game/levels/LevelHandler.hpp"
#include "levels_fixture.hpp"
#include "platform/movers/third_person.hpp"

namespace brightwood::test {
namespace {

struct LevelHandlerTest : LevelsFixture {
  // The rig: 0 the walking camera, 1 two stages of effects, 2 the flash, 3 Mum on foot.
  void load_rig(const std::string& kind) {
    const std::string extra = R"(, {"name": "Rig", "active": false, "children": [
        {"name": "Cam", "components": [{"type": "ThirdPersonCamera", "target": "/Rig/Mom"}]},
        {"name": "Fx", "children": [{"name": "A", "active": false}, {"name": "B", "active": false}]},
        {"name": "Flash", "active": false},
        {"name": "Mom", "transform": {"position": [1, 0, 1]}}]},
      {"name": "Forms", "children": [{"name": "Fighter", "active": false, "children": [{"name": "Cape"}]}]},
      {"name": "MomControls", "active": false, "children": [{"name": "Buttons", "children": [
        {"name": "S0"}, {"name": "S1"}, {"name": "Fight", "active": false}, {"name": "Kick", "active": false}]}]},
      {"name": "VehicleControls", "active": false}, {"name": "Police", "active": false, "children": [{"name": "Car"}]},
      {"name": "Start", "transform": {"position": [7, 0, 7], "rotation": [0, 90, 0]}})";
    load(1, R"({"components": [{"type": "LevelHandler", )" + kind + R"(, "Player": "/Start", "SimpleMom": "/Rig/Mom",
             "FighterMom": "/Forms/Fighter", "MomControls": "/MomControls", "vehicleControls": "/VehicleControls",
             "policeVehicle": "/Police", "TotalTargets": 3}]})",
         extra);
    handler = get<LevelHandler>(level_path());
  }
  bw::Object* camera_target() { return get<bw::ThirdPersonCamera>("/Rig/Cam")->target.get(); }
  bool buttons_shown() { return h->active("/UI/GP1") && h->active("/UI/GP2") && h->active("/UI/GP3"); }
  LevelHandler* handler = nullptr;
};

TEST_F(LevelHandlerTest, TheEngineSwitchPutsMumBackOnFootOrBringsTheCar) {
  // On foot: she is back at the start with her controls and all her targets, the car gone.
  load_rig(R"("personLevel": true)");
  h->find("/Police")->set_active(true);
  h->find("/VehicleControls")->set_active(true);
  h->find("/Rig/Mom")->set_position(bw::Vec3(20, 0, 20));
  handler->EnemyKilled();
  handler->SwitchEngine();
  EXPECT_TRUE(h->active("/Rig"));
  EXPECT_TRUE(h->active("/MomControls"));
  EXPECT_FALSE(h->active("/Police"));
  EXPECT_FALSE(h->active("/VehicleControls"));
  EXPECT_EQ(handler->RemainingTargets, 3);
  EXPECT_EQ(obj("/Rig/Mom")->position(), bw::Vec3(7, 0, 7));

  // In the car: the car comes to the start with its controls.
  fresh();
  load_rig(R"("vehicleLevel": true)");
  h->find("/Police")->set_active(false);
  h->find("/Police/Car")->set_position(bw::Vec3(-5, 0, -5));
  handler->SwitchEngine();
  EXPECT_TRUE(h->active("/Police"));
  EXPECT_TRUE(h->active("/VehicleControls"));
  EXPECT_EQ(obj("/Police/Car")->position(), bw::Vec3(7, 0, 7));
}

TEST_F(LevelHandlerTest, TheTransformationPlaysItsStepsAndLeavesTheFighterInPlay) {
  load_rig(R"("personLevel": true)");
  bw::Object* form = obj("/Forms/Fighter");
  handler->StartTransform();
  EXPECT_FALSE(buttons_shown());
  EXPECT_TRUE(h->active("/Rig/Flash"));
  EXPECT_EQ(obj("/Rig/Flash")->position(), bw::Vec3(7, 0, 7)) << "the flash is where she stands";
  EXPECT_EQ(form->position(), bw::Vec3(7, 0.3f, 7));
  EXPECT_NEAR(glm::dot(form->rotation(), obj("/Start")->rotation()), 1.0f, 1e-4f);
  h->step();
  EXPECT_EQ(h->find("/Rig/Mom"), nullptr) << "Mum on foot is gone";

  struct Step {
    double after;  // seconds since the last step
    bool a, b, fx, copy, shown;
  };
  const Step steps[] = {
      {0.9, false, false, true, false, false}, {0.15, true, false, true, false, false}, {1.0, true, true, true, false, false},
      {1.5, true, true, true, false, false},   {0.1, false, false, false, true, false}, {0.2, false, false, false, true, true},
  };
  double t = 0;
  for (const Step& s : steps) {
    h->run(s.after);
    t += s.after;
    SCOPED_TRACE(t);
    EXPECT_EQ(h->active("/Rig/Fx/A"), s.a);
    EXPECT_EQ(h->active("/Rig/Fx/B"), s.b);
    EXPECT_EQ(h->find("/Rig/Fx") != nullptr, s.fx);
    EXPECT_EQ(h->active("/Rig/Fighter"), s.copy);
    EXPECT_EQ(buttons_shown(), s.shown);
    EXPECT_EQ(h->active("/MomControls/Buttons/Fight"), s.shown);
    EXPECT_EQ(h->active("/MomControls/Buttons/Kick"), s.shown);
    if (t > 3.4 && !s.copy) {
      EXPECT_EQ(camera_target(), form) << "the camera turns to the fighting form";
    }
  }
  // The fighter in play is the copy under the rig, where the form was placed, and the camera
  // follows it; the hidden form stays hidden.
  bw::Object* fighter = obj("/Rig/Fighter");
  ASSERT_NE(fighter, nullptr);
  EXPECT_NE(fighter, form);
  EXPECT_NE(h->find("/Rig/Fighter/Cape"), nullptr);
  EXPECT_EQ(fighter->position(), bw::Vec3(7, 0.3f, 7));
  EXPECT_EQ(camera_target(), fighter);
  EXPECT_FALSE(h->active("/Forms/Fighter"));

  // Asked again, with no mother on foot left: nothing changes, the buttons stay.
  handler->StartTransform();
  h->run(4);
  EXPECT_TRUE(buttons_shown());
  EXPECT_EQ(camera_target(), fighter);
  EXPECT_EQ(obj("/Rig")->children().size(), 3u) << "the camera, the flash and the one fighter";
}

}  // namespace
}  // namespace brightwood::test
