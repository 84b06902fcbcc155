#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Camera;
}

namespace brightwood {

// The engine tick on which the follow camera moves.
enum class UpdateType : int { update = 0, late_update = 1, fixed_update = 2 };

// A named camera setup: tilt limits, pivot offset, distance, field of view and tick.
struct CameraState1 {
  std::string id;
  float minAngle = 0;
  float maxAngle = 0;
  bool useDefualtPosition = false;
  bw::Vec3 pivotPosition{0, 0, 0};
  bool useDefualtCameraZ = false;
  float cameraZ = 0;
  bool useDefualtFov = false;
  float cameraFov = 0;
  UpdateType updateType = UpdateType::update;

  // Scene-data form, defined with the camera's describe().
  static constexpr const char* record_name = "a camera state";
  static constexpr auto members();
};

// The dog's third-person camera rig: the rig holds position and yaw, its child the pivot holds
// tilt and height, the pivot's child the camera holder holds the distance, and the main camera
// sits below that. It trails the dog, or is steered by the look drag, and pulls in when scenery
// stands between the pivot and the camera.
class CameraManagerAnim : public bw::Behaviour {
 public:
  static inline bw::Ref<CameraManagerAnim> singelton;

  bool holdCamera = false;
  bool addDefualtAsNormal = false;
  bw::Ref<bw::Object> target;
  bw::Ref<bw::Object> main_Target, left_Target, right_Target;
  std::string activeStateID;
  float moveSpeed = 5;
  float turnSpeed = 1.5f;
  float turnSpeedController = 5.5f;
  float turnSmooth = 0.1f;
  bool isController = false;
  bool isSmoothFollow = true;
  bool lockCursor = false;
  bw::Ref<bw::Object> l_CamButton, r_CamButton, m_CamButton;
  bw::Ref<bw::Object> pivot, cameraTrans;
  int ignoreLayers = -1;
  bw::Vec3 targetPosition{0, 0, 0};
  bw::Vec3 targetPosOffset{0, 0, 0};
  float x = 0, y = 0;
  float lookAngle = 0, tiltAngle = 0;
  float offsetX = 0, offsetY = 0;
  float smoothX = 0, smoothY = 0, smoothXvelocity = 0, smoothYvelocity = 0;
  std::vector<CameraState1> cameraStates;
  CameraState1 activeState, defualtState;
  int targetUpdate = 0;

  void awake() override;
  void start() override;
  void update() override;
  void late_update() override;
  void fixed_update() override;

  void ChangeState(std::string id);
  void ChangeState(std::string id, bool doSmoothCam);
  void ChangeState(std::string id, bool doSmoothCam, bool iscontroller);
  std::optional<CameraState1> GetState(const std::string& id) const;
  void MainCameraON();
  void LeftCameraON();
  void RightCameraON();
  void OnHit(float vale);

  // Wanted holder z in, the z that keeps scenery out from between pivot and camera out.
  float CameraCollision(float wantedZ) const;
  bw::Camera* main_camera() const;

  static void describe(bw::TypeBuilder<CameraManagerAnim>& t);

 private:
  void tick(UpdateType which);
  void camera_move(float dt);
  void look_step(float dt);
  void placement_step(float dt);
  bw::Object* find_player() const;
  void change_state_by_name(std::string id) { ChangeState(std::move(id)); }
};

}  // namespace brightwood
