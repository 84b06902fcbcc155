// The dog's camera: tilt and yaw of the look input, pulling in at scenery, the field of view
// floor, smooth follow and the target buttons.
#include "game/actors/CameraManagerAnim.hpp"
#include "platform/render/camera.hpp"
#include "tests/game/actors/actor_fixture.hpp"

namespace brightwood::test {
namespace {

// A rig with pivot, holder 3 behind and the camera, high above any ground.
std::string rig(const std::string& fields, const std::string& extra = "") {
  return R"({"name": "Rig", "transform": {"position": [0, 10, 0]},
      "components": [{"type": "CameraManagerAnim", "turnSmooth": 0 )" +
         fields + R"(}],
      "children": [{"name": "Pivot", "children": [{"name": "Holder", "transform": {"position": [0, 0, -3]},
        "children": [{"name": "Cam", "components": [{"type": "Camera", "field_of_view": 60}]}]}]}]})" +
         extra;
}

struct FollowCamera : ActorScene {
  CameraManagerAnim* cam() const { return get<CameraManagerAnim>("/Rig"); }
  float holder_z() const { return find("/Rig/Pivot/Holder")->local_position().z; }
};

TEST_F(FollowCamera, LookInputTiltsWithinTheStateAndYawResetsAtAFullTurn) {
  load(rig(R"(, "isSmoothFollow": false)"));
  frames(1);
  EXPECT_TRUE(cam()->isController) << "the controller rate after start";
  h->set_axis("Mouse Y", -10);
  frames(5);
  EXPECT_FLOAT_EQ(cam()->tiltAngle, 60.0f);
  h->set_axis("Mouse Y", 10);
  frames(5);
  EXPECT_FLOAT_EQ(cam()->tiltAngle, 5.0f);
  h->set_axis("Mouse Y", 0);

  // Passing 360 resets and still turns; passing -360 resets without turning that tick.
  find("/Rig")->set_euler({0, 90, 0});
  cam()->lookAngle = 358;
  h->set_axis("Mouse X", 1);
  const bw::Quat before = find("/Rig")->rotation();
  frames(1);
  EXPECT_FLOAT_EQ(cam()->lookAngle, 0.0f);
  EXPECT_NE(find("/Rig")->rotation(), before);
  frames(4);
  h->set_axis("Mouse X", -1);
  find("/Rig")->set_euler({0, 90, 0});
  cam()->lookAngle = -358;
  const bw::Quat held = find("/Rig")->rotation();
  frames(1);
  EXPECT_FLOAT_EQ(cam()->lookAngle, 0.0f);
  EXPECT_EQ(find("/Rig")->rotation(), held);
}

TEST_F(FollowCamera, PullsInToTwoThirdsOfTheObstacleDistance) {
  // A level view, and a wall whose face is 2 behind the pivot.
  load(rig(R"(, "isSmoothFollow": false,
              "cameraStates": [{"id": "Normal", "maxAngle": 60, "useDefualtCameraZ": true, "useDefualtFov": true}])",
           R"(, {"name": "Anchor", "tag": "Player", "transform": {"position": [0, 10, 0]}},
                {"name": "Wall", "transform": {"position": [0, 10, -2.5]},
                     "components": [{"type": "BoxCollider", "size": [6, 6, 1]}]})"));
  frames(1);
  EXPECT_NEAR(cam()->CameraCollision(-3), -2.0f / 1.5f, 1e-3f);
  seconds(3);
  EXPECT_NEAR(holder_z(), -1.3333f, 1e-3f);
}

TEST_F(FollowCamera, SideRaysHoldTheCameraOffAGrazedWall) {
  // Half a unit to the right of the camera's path, 1.2 to 2.6 behind the pivot: the side rays
  // 1.5 and 2.25 back find it, and the last of them wins.
  load(rig("", R"(, {"name": "Wall", "transform": {"position": [1.0, 10, -1.9]},
                     "components": [{"type": "BoxCollider", "size": [1, 6, 1.4]}]})"));
  frames(1);
  EXPECT_NEAR(cam()->CameraCollision(-3), -2.25f / 1.5f, 1e-3f);
  find("/Wall")->set_position({30, 10, 0});
  frames(1);
  EXPECT_FLOAT_EQ(cam()->CameraCollision(-3), -3.0f);
}

TEST_F(FollowCamera, FieldOfViewBelowOneTendsToTwo) {
  load(rig(R"(, "cameraStates": [{"id": "Normal", "cameraFov": 0, "useDefualtCameraZ": true}])"));
  frames(1);
  EXPECT_EQ(cam()->activeStateID, "Normal");
  seconds(4);
  EXPECT_NEAR(get<bw::Camera>("/Rig/Pivot/Holder/Cam")->field_of_view, 2.0f, 0.01f);
  EXPECT_NEAR(holder_z(), -3.0f, 1e-3f) << "the default distance";
}

TEST_F(FollowCamera, SmoothFollowSitsOnTheTargetBehindItsHeading) {
  load(rig("", R"(, {"name": "Dog", "tag": "Player", "transform": {"position": [4, 0, 4], "rotation": [-90, 0, 0]}})"));
  h->set_axis("Mouse X", 5);
  h->set_axis("Mouse Y", 5);
  seconds(3);
  EXPECT_EQ(cam()->target.get(), find("/Dog"));
  EXPECT_NEAR(glm::distance(find("/Rig")->position(), bw::Vec3(4, 0, 4)), 0.0f, 1e-4f) << "no offset, no lag";
  EXPECT_NEAR(find("/Rig/Pivot")->local_euler().x, 10.0f, 1e-3f) << "fixed tilt";
  // Looking straight up leaves no heading on the ground: the rig faces world forward.
  EXPECT_NEAR(find("/Rig")->forward().z, 1.0f, 1e-3f);
  EXPECT_EQ(cam()->lookAngle, 0.0f) << "look input ignored";
}

TEST_F(FollowCamera, TargetButtonsCycleAndALostTargetIsFoundAgain) {
  load(rig(R"(, "main_Target": "/A", "left_Target": "/B", "right_Target": "/C",
              "l_CamButton": "/L", "r_CamButton": "/R", "m_CamButton": "/M")",
           R"(, {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "L"}, {"name": "R", "active": false},
                {"name": "M", "active": false}, {"name": "Player", "tag": "Player"})"));
  frames(1);
  cam()->LeftCameraON();
  EXPECT_EQ(cam()->target.get(), find("/B"));
  EXPECT_FALSE(h->active("/L"));
  EXPECT_TRUE(h->active("/R"));
  cam()->RightCameraON();
  EXPECT_EQ(cam()->target.get(), find("/C"));
  EXPECT_TRUE(h->active("/M"));
  EXPECT_FALSE(h->active("/R"));
  cam()->MainCameraON();
  EXPECT_EQ(cam()->target.get(), find("/A"));
  EXPECT_TRUE(h->active("/L"));
  EXPECT_FALSE(h->active("/M"));
  find("/A")->set_active(false);
  frames(1);
  EXPECT_EQ(cam()->target.get(), find("/Player"));
}

}  // namespace
}  // namespace brightwood::test
