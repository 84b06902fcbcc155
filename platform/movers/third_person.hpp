#pragma once
#include <string>
#include <vector>

#include "platform/scene/registry.hpp"

namespace bw {

class Animator;

// A walking character (the father, the mother, the son): a capsule with a Rigidbody, moved by
// the joystick axes relative to its camera's view, turning to face where it walks. Its
// Animator (on the object or below) gets the walk and idle bools and the speed float.
// A kinematic body holds it where it stands; so does playing an action.
class ThirdPersonCharacter final : public Behaviour {
 public:
  Ref<Object> camera;    // movement follows this view; none: world axes
  Ref<Object> controls;  // its on-screen control group, switched with it by the game
  float move_speed = 3.0f;
  float turn_rate = 10.0f;  // share of the turn done per second
  float dead_zone = 0.1f;
  std::string horizontal_axis = "Horizontal";
  std::string vertical_axis = "Vertical";
  std::string walk_parameter = "walking";
  std::string idle_parameter = "idle";
  std::string speed_parameter = "speed";
  float jump_speed = 4.5f;  // upward speed of a jump, units per second
  std::string air_parameter = "onAir";

  // Leaves the ground when it stands on it (a ray just below its feet), not while acting.
  void jump();
  bool grounded() const;

  // Fires the animation trigger and holds the character still for `seconds` (scaled time).
  void play_action(const std::string& trigger, float seconds);
  bool acting() const { return acting_left_ > 0; }
  bool walking() const { return walking_; }
  Vec3 move_direction() const { return move_; }

  void fixed_update() override;
  void update() override;
  void on_disable() override;
  static void describe(TypeBuilder<ThirdPersonCharacter>& t);

 private:
  Animator* animator() const;
  Vec3 move_{0, 0, 0};
  bool walking_ = false;
  bool airborne_ = false;
  float acting_left_ = 0;
};

// The character's follow camera: a rig that trails `target` at `distance` and `height`, turned
// by the look axes. Its near plane never enters scenery (a sphere round it is swept back from
// the target's focus), and where scenery stands in the way or walls beside the way would fill
// the picture, it rises (up to `rise_pitch`) and then comes closer.
class ThirdPersonCamera final : public Behaviour {
 public:
  Ref<Object> target;
  Vec3 target_offset{0, 1.5f, 0};
  float distance = 4.0f;
  float pitch = 15.0f;  // degrees, looking down
  float min_pitch = -10.0f, max_pitch = 60.0f;
  float look_speed = 120.0f;  // degrees per second per unit of axis
  float follow_rate = 10.0f;  // share of the way closed per second
  std::string look_x_axis = "Mouse X";
  std::string look_y_axis = "Mouse Y";
  int obstacle_layers = -1;
  float camera_radius = 0.35f;
  float rise_pitch = 85.0f;  // short of straight down, where the view would have no heading
  // Above 0 the view swings round behind the target's heading at this rate while the player is
  // not looking around: a chase view for a car.
  float follow_heading = 0.0f;
  // Pulled in nearer than this (0: never), the view moves to the target's eyes, `eye_forward`
  // ahead of its focus, instead of filling the picture with the back of its head; it goes back
  // once there is half a unit more room.
  float close_distance = 0.0f;
  float eye_forward = 0.3f;

  float yaw() const { return yaw_; }
  bool close_view() const { return close_; }
  // Degrees the view has risen above `pitch` to see past scenery.
  float lift() const { return lift_; }
  void start() override;
  void late_update() override;
  static void describe(TypeBuilder<ThirdPersonCamera>& t);

 private:
  float sweep_radius() const;
  // How far back from `from` the camera can stand before its sphere meets scenery.
  float clear_distance(World& w, Vec3 from, Vec3 back, float want, const Object* t) const;
  // A view `lift` degrees above the pitch, at most `share` of the distance back.
  struct View {
    float lift = 0, want = 0, clear = 0, cost = 0;
    int near_walls = 0, close_walls = 0, room_walls = 0;
    bool wall_ahead = false, roomy = false, good = false;
  };
  View judge(World& w, float lift, float share, const Object* t) const;

  float yaw_ = 0;
  bool close_ = false;
  Vec3 focus_{0, 0, 0};
  float lift_ = 0;
  bool chosen_ = false;
  float chosen_lift_ = 0, chosen_share_ = 1;
  float want_distance_ = 0;
  float shown_distance_ = 0;
};

// A marked spot where the character performs an action: while a character tagged
// `character_tag` stands inside the spot's trigger volume, pressing the action button (the
// press() handler) plays the action; a spot switched to automatic plays it at once, on entry
// or, when switched while the character is inside, at the switch.
class ActionSpot final : public Behaviour {
 public:
  std::string action_trigger = "Action";
  float action_seconds = 1.5f;
  bool automatic = false;
  Ref<Object> action_button;  // shown while a character is inside a manual spot
  Ref<Object> stand_point;    // where the character is put, facing its forward, for the action
  std::string character_tag = "Player";

  void set_automatic(bool a);
  void press();
  bool occupied() const;
  int actions_played() const { return played_; }

  void on_trigger_enter(const Contact& c) override;
  void on_trigger_exit(const Contact& c) override;
  void on_disable() override;
  static void describe(TypeBuilder<ActionSpot>& t);

 private:
  struct Inside {
    Ref<ThirdPersonCharacter> character;
    int contacts = 0;
  };
  ThirdPersonCharacter* character_of(const Contact& c) const;
  void act(ThirdPersonCharacter& ch);
  void show_button();
  std::vector<Inside> inside_;
  int played_ = 0;
};

}  // namespace bw
