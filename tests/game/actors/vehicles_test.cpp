// Getting into the car by level, getting out at a stopping place, and traffic that waits.
#include "game/actors/PlayerEntering_Car.hpp"
#include "game/actors/TrafficScript.hpp"
#include "game/actors/controls_switching.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/game/actors/actor_fixture.hpp"

namespace brightwood::test {
namespace {

// The controller with just the pieces the hand-over switches, and the entering trigger.
const char* family_scene = R"(
  {"name": "GameplayController", "id": "gsh", "components": [{"type": "Gameplay_Script_Handler",
    "vehicleCam": "#vcam", "gp_2": "#gp2", "thirdPersonPlayerCam": "#tpcam", "thirdPersonPlayer_father": "#father",
    "thirdPersonPlayer_Mother": "#mother", "playerCar": "#car", "playerCarEnter": "#enter_marker",
    "vehicleControls": "#vcontrols", "thirdPersonControl": "#tpcontrols", "fadeToBlack": "#fade"}]},
  {"name": "VehicleCam", "id": "vcam", "active": false},
  {"name": "GP2", "id": "gp2", "active": false},
  {"name": "TPCam", "id": "tpcam"},
  {"name": "Father", "id": "father", "tag": "Player"},
  {"name": "Mother", "id": "mother", "tag": "Player"},
  {"name": "EnterMarker", "id": "enter_marker"},
  {"name": "VehicleControls", "id": "vcontrols", "active": false},
  {"name": "TPControls", "id": "tpcontrols"},
  {"name": "Fade", "id": "fade", "active": false},
  {"name": "Car", "id": "car", "components": [{"type": "Rigidbody", "use_gravity": false},
    {"type": "CarController", "canControl": false}]},
  {"name": "Enter", "components": [{"type": "BoxCollider", "is_trigger": true},
    {"type": "PlayerEntering_Car", "enableCarControls": true}]})";

struct Vehicles : ActorScene {};

TEST_F(Vehicles, EnteringTheCarByLevel) {
  // What must have become of an object: switched off, switched on, or left as the scene text set
  // it.
  enum Was { off, on, same };
  struct Case {
    int level;
    bool vehicle_cam;
    Was gp2, father, mother;
  };
  // The rows start from GP2 off and both parents on. Level 6, for example, must leave VehicleCam
  // and GP2 off and Mother on, and hide Father; level 10 switches GP2 on, hides Mother and does
  // not touch Father.
  const Case cases[] = {
      {1, true, on, off, off},
      {10, true, on, same, off},
      {6, false, same, off, same},
      {4, true, same, same, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    load(family_scene);
    // Set after load, since gsh is the handler of the scene just built, and before enter, so that
    // the level is in place when the trigger fires.
    Gameplay_Script_Handler::gsh->selectedLevel_Prefs_mode1 = c.level;
    enter("/Enter", "/Father");
    EXPECT_FALSE(get<bw::BoxCollider>("/Enter")->enabled()) << "fires once";
    EXPECT_TRUE(h->active("/Fade")) << "the fade starts at once";
    // 1.9 s and then 0.2 s more make 2.1 s, so the two checks close in on the delay from both
    // sides.
    seconds(1.9);
    EXPECT_FALSE(get<bw::CarController>("/Car")->canControl) << "not before two seconds";
    seconds(0.2);
    EXPECT_TRUE(get<bw::CarController>("/Car")->canControl);
    EXPECT_EQ(h->active("/VehicleCam"), c.vehicle_cam);
    EXPECT_FALSE(h->active("/TPCam"));
    // For same, the result is compared with the state before, otherwise with on. GP2 at level 6 is
    // same with before false, so it must still be inactive; at level 1 it must be active.
    auto expect = [&](const char* path, Was w, bool before) { EXPECT_EQ(h->active(path), w == same ? before : w == on) << path; };
    expect("/GP2", c.gp2, false);
    expect("/Father", c.father, true);
    expect("/Mother", c.mother, true);
    EXPECT_FALSE(h->active("/EnterMarker"));
    EXPECT_TRUE(h->active("/VehicleControls"));
    EXPECT_FALSE(h->active("/TPControls"));
  }
}

TEST_F(Vehicles, ATriggerForNeitherOnlyFadesAndFiresOnce) {
  // The scene text is a bare list of objects, so another one is joined on with a leading comma.
  // This trigger leaves out enableCarControls, unlike the one at Enter.
  load(std::string(family_scene) + R"(, {"name": "Plain", "components": [{"type": "BoxCollider", "is_trigger": true},
      {"type": "PlayerEntering_Car"}]})");
  enter("/Plain", "/Mother");
  EXPECT_FALSE(get<bw::BoxCollider>("/Plain")->enabled());
  EXPECT_TRUE(h->active("/Fade"));
  // Longer than the two seconds a hand-over takes, so the checks below cannot pass just because it
  // is still pending.
  seconds(3);
  EXPECT_FALSE(get<bw::CarController>("/Car")->canControl);
  EXPECT_TRUE(h->active("/TPControls"));
  enter("/Plain", "/GP2");  // untagged: nothing
}

TEST_F(Vehicles, GettingOutStopsTheCarAndHandsOverBehindTheFade) {
  load(R"(
    {"name": "Car", "tag": "Player", "components": [{"type": "Rigidbody", "use_gravity": false}]},
    {"name": "CarControls"}, {"name": "CarCam"},
    {"name": "Walker", "active": false}, {"name": "WalkerCam", "active": false, "children": [{"name": "Eye"}]},
    {"name": "WalkerControls", "active": false}, {"name": "Fade", "active": false}, {"name": "Next", "active": false},
    {"name": "Dog0", "active": false}, {"name": "Dog1", "active": false},
    {"name": "Nurse", "components": [{"type": "Animator"}]},
    {"name": "Out", "transform": {"position": [5, 0, 9], "rotation": [0, 45, 0]}},
    {"name": "Stop", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "controls_switching",
      "car": "/Car", "car_controls": "/CarControls", "car_cam": "/CarCam", "player": "/Walker", "player_cam": "/WalkerCam",
      "player_controls": "/WalkerControls", "fade_in_out": "/Fade", "nextTrigger": "/Next", "dog": ["/Dog0", "/Dog1"],
      "anim": "/Nurse", "pos": "/Out", "isInjuredDog": true}],
     "children": [{"name": "Marker"}]})");
  // Picks the second entry of the dog list, so Dog1 must appear and Dog0 must stay hidden.
  h->prefs().set_int(Keys::SelectedDog, 1);
  // Turns the camera's child away first, so that the yaw of 0 checked at the end shows a real
  // reset.
  find("/WalkerCam/Eye")->set_euler({0, 30, 0});
  enter("/Stop", "/Car");
  EXPECT_FALSE(h->active("/Stop/Marker"));
  EXPECT_TRUE(get<bw::Rigidbody>("/Car")->is_kinematic);
  EXPECT_TRUE(h->active("/Fade"));
  // The hand-over falls between 0.75 s and 0.85 s after the trigger: Walker is still hidden at the
  // first check and shown at the second.
  seconds(0.75);
  EXPECT_FALSE(h->active("/Walker"));
  seconds(0.1);
  EXPECT_TRUE(h->active("/Walker"));
  // Both the walker and the camera are put at Out, and the walker also takes its yaw of 45
  // degrees.
  EXPECT_LT(glm::distance(find("/Walker")->position(), bw::Vec3(5, 0, 9)), 1e-4f);
  EXPECT_NEAR(find("/Walker")->euler().y, 45.0f, 1e-3f);
  EXPECT_LT(glm::distance(find("/WalkerCam")->position(), bw::Vec3(5, 0, 9)), 1e-4f);
  EXPECT_TRUE(h->active("/WalkerControls"));
  EXPECT_FALSE(h->active("/CarControls"));
  EXPECT_FALSE(h->active("/CarCam"));
  EXPECT_FALSE(h->active("/Car"));
  EXPECT_TRUE(h->active("/Dog1"));
  EXPECT_FALSE(h->active("/Dog0"));
  EXPECT_TRUE(get<bw::Animator>("/Nurse")->get_bool("Serve"));
  // The next trigger belongs to a later stage, finished by 1.85 s after entering; by then the fade
  // and the stopping place itself are switched off too.
  EXPECT_FALSE(h->active("/Next"));
  seconds(1.0);
  EXPECT_TRUE(h->active("/Next"));
  EXPECT_FALSE(h->active("/Fade"));
  EXPECT_FALSE(find("/Stop")->active_self());
  EXPECT_NEAR(find("/WalkerCam/Eye")->euler().y, 0.0f, 1e-3f);
}

TEST_F(Vehicles, TrafficWaitsForThePlayerAndEveryLeavingPlayerResumesIt) {
  // The path is 50 units long and takes ten seconds at speed 5, so a standstill here comes from
  // the pause and not from reaching the end.
  load(R"(
    {"name": "P1", "tag": "Player"}, {"name": "P2", "tag": "Player"}, {"name": "Cat", "tag": "Untagged"},
    {"name": "Traffic", "components": [{"type": "SplineMover", "points": [[0, 0, 0], [0, 0, 50]], "speed": 5},
      {"type": "TrafficScript", "wheels": ["./W"]}],
     "children": [{"name": "W", "components": [{"type": "WheelSpinner"}]}]})");
  auto* mover = get<bw::SplineMover>("/Traffic");
  auto* wheel = get<bw::WheelSpinner>("/Traffic/W");
  frames(10);
  ASSERT_TRUE(mover->moving());
  enter("/Traffic", "/Cat");
  EXPECT_FALSE(mover->paused());
  enter("/Traffic", "/P1");
  enter("/Traffic", "/P2");
  EXPECT_TRUE(mover->paused());
  EXPECT_FALSE(wheel->enabled());
  // The distance is kept at the moment of the pause, and comparing it after 30 more frames shows
  // that the mover does not creep.
  const float at = mover->distance();
  frames(30);
  EXPECT_FLOAT_EQ(mover->distance(), at);
  // Two went in and one comes out, yet that is enough; code that waited for a count of zero would
  // fail here.
  leave("/Traffic", "/P1");
  EXPECT_FALSE(mover->paused()) << "one leaving player resumes it, as the other stays";
  EXPECT_TRUE(wheel->enabled());
  frames(10);
  EXPECT_GT(mover->distance(), at);
}

}  // namespace
}  // namespace brightwood::test
