#pragma once
#include <string>

#include "game/audio/heard.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Animator;
class Rigidbody;
}  // namespace bw

namespace brightwood {

class CameraManagerAnim;
class DeerStates;

enum class DeerState : int { normal = 0, onAir = 1, vualting = 2, flying = 3 };

// Moves the player's dog: the joystick drives it along the follow camera's view, a ray keeps
// it on the ground, it turns towards where it runs and, with the look drag, on the spot.
class DeerControllers : public bw::Behaviour, public HeardPaws {
 public:
  float moveSpeed = 0;
  float rotateSpeed = 0;
  bw::Vec3 CamPositions{0, 0, 0};
  bw::Ref<CameraManagerAnim> camHolder;
  bw::Ref<DeerStates> states;
  float lionRotateSpeed = 0;
  DeerState curState = DeerState::normal;
  bool inHouse = false;
  bool runBtn = false;
  bw::Ref<bw::Object> head, leg;
  float headColliderTime = 0, legColliderTime = 0, bothColliderTime = 0;
  float jumpSpeed = 0;  // the upward speed of a leap on Jump; 0: Jump only plays the animation
  bw::Ref<bw::Animator> anim;
  bw::Ref<bw::Rigidbody> rigid;
  bw::Vec3 move{0, 0, 0};
  float vertical = 0, horizontal = 0;
  float moveAmount = 0;
  float delta = 0;
  float airTime = 0;
  bool isDead = false;
  bool flyInput = false;

  void start() override;
  void update() override;
  void fixed_update() override;
  void on_trigger_enter(const bw::Contact& c) override;
  void on_trigger_stay(const bw::Contact& c) override;
  void on_trigger_exit(const bw::Contact& c) override;

  void RunBtn(bool isRun);
  void Attack1();
  void Attack2();
  void Creep();
  void Jump();
  void FlyBtnPress();
  void Die();
  void Revive();
  void ColliderEnable(std::string partName);

  bool onGround() const;
  bool heard_on_ground() const override { return onGround(); }
  // Casts down from half a unit above the feet (water is never ground). Ground the pet can step
  // down to (a stair, a slope) or that its feet reach this step as it falls is stood on; ground
  // further below lets it fall under gravity. A body resting on something the ray misses (its
  // belly on an edge) stands too, so the joystick still moves it.
  bool GroundCheck();

  // How far below its feet the walking pet steps down onto ground.
  static constexpr float step_down = 0.4f;

  static void describe(bw::TypeBuilder<DeerControllers>& t);

 private:
  void set_on_ground(bool g);
  void note_rest();
  // The probe, landing a falling pet on ground its feet reach within `fall_time` seconds.
  bool ground_probe(float fall_time);
  void input_step();
  void movement_step();
  void heading_step();
  void turning_step();
  void air_time_step();
  void animation_step();
  bw::Sequence colliders_off(bool head_on, bool leg_on, float seconds);
  void trigger(const char* name) const;

  bool on_ground_ = false;    // when no DeerStates is given
  bool probe_ground_ = true;  // the last probe stood the pet on ground it found
  bool resting_ = false;      // the body held still through the last physics step
  float last_y_ = 0;
  bool has_last_y_ = false;
};

}  // namespace brightwood
