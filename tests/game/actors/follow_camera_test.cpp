// The dog's camera: tilt and yaw of the look input, pulling in at scenery and keeping its near
// plane out of it, the field of view floor, smooth follow and the target buttons.
#include "game/actors/CameraManagerAnim.hpp"
#include "game/actors/DeerControllers.hpp"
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

// The distance from a point to an unturned box.
float box_distance(bw::Vec3 p, bw::Vec3 centre, bw::Vec3 size) {
  return glm::length(glm::max(glm::abs(p - centre) - size * 0.5f, bw::Vec3(0)));
}

// The dog's rig as the gameplay scene has it: trailing the dog at 4.5, the pivot 1.6 up.
std::string dog_rig(const std::string& extra) {
  return R"({"name": "Rig", "components": [{"type": "CameraManagerAnim",
        "cameraStates": [{"id": "Normal", "minAngle": -5, "maxAngle": 40, "pivotPosition": [0, 1.6, 0],
                          "cameraZ": -4.5, "cameraFov": 58, "updateType": "late_update"}]}],
      "children": [{"name": "Pivot", "transform": {"position": [0, 1.6, 0]},
        "children": [{"name": "Holder", "transform": {"position": [0, 0, -4.5]},
          "children": [{"name": "Cam", "components": [{"type": "Camera", "field_of_view": 58}]}]}]}]},
    {"name": "Dog", "tag": "Player", "components": [{"type": "DeerControllers", "CamPositions": [0, 0.9, 0]}]})" +
         extra;
}

std::string box_json(const std::string& name, bw::Vec3 pos, bw::Vec3 size) {
  return R"(, {"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(pos.x) + "," + std::to_string(pos.y) +
         "," + std::to_string(pos.z) + R"(]}, "components": [{"type": "BoxCollider", "size": [)" + std::to_string(size.x) + "," +
         std::to_string(size.y) + "," + std::to_string(size.z) + "]}]}";
}

TEST_F(FollowCamera, APostBesideThePivotLeavesTheWayBackClear) {
  // A post 0.6 to 0.9 beside the dog's head, nothing behind: the camera keeps its distance
  // instead of dropping into the dog's head.
  for (const float beside : {0.6f, 0.75f, 0.9f}) {
    SCOPED_TRACE(beside);
    load(dog_rig(box_json("Post", {beside + 0.1f, 1.5f, 0}, {0.2f, 3, 0.2f})));
    seconds(2);
    EXPECT_NEAR(holder_z(), -4.5f, 0.05f);
  }
}

TEST_F(FollowCamera, NearPlaneStaysOutOfTheWallsWhileTheDogTurns) {
  // The dog turns on the spot, a wall 1.2 to its left and a post beside its head: a full turn
  // in 360 frames, and the near plane's corners stay clear of both in every one of them.
  const bw::Vec3 wall_at{-1.7f, 1.5f, 0}, wall_size{1, 3, 12}, post_at{0.8f, 1.5f, 0.5f}, post_size{0.2f, 3, 0.2f};
  load(dog_rig(box_json("Wall", wall_at, wall_size) + box_json("Post", post_at, post_size)));
  frames(30);
  const bw::Camera* cam = get<bw::Camera>("/Rig/Pivot/Holder/Cam");
  const float reach = cam->near_plane_reach(16.0f / 9.0f);
  int inside = 0;
  float nearest = 1e9f;
  for (int i = 0; i < 360; ++i) {
    find("/Dog")->set_euler({0, static_cast<float>(i * 4), 0});
    frames(1);
    const bw::Vec3 eye = cam->object()->position();
    const float clear = std::min(box_distance(eye, wall_at, wall_size), box_distance(eye, post_at, post_size));
    nearest = std::min(nearest, clear);
    if (clear < reach) ++inside;
  }
  EXPECT_EQ(inside, 0) << "frames with the near plane in a wall; nearest " << nearest << ", near plane reach " << reach;
  EXPECT_LT(holder_z(), -1.0f) << "facing away from the wall, the camera is well back";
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
