#pragma once
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

enum class PathLoop { once, loop, ping_pong };

// Moves its object along a smooth path through points (a Catmull-Rom curve at constant speed,
// in scaled time, every frame). The path is `path` (an object whose children, in order, are
// the points) or, without it, the world positions in `points`.
//
// States: idle (no movement started, stopped, or a once-path finished) and moving. While
// moving, disabling the behaviour or pause() holds the object where it stands; enabling it or
// resume() carries on from there. Enabling an idle mover starts the path from its beginning, as
// set_path() and start_move() do; stop() ends the movement where the object stands.
class SplineMover final : public Behaviour {
 public:
  Ref<Object> path;
  std::vector<Vec3> points;
  float speed = 5.0f;  // units per second along the path
  PathLoop loop = PathLoop::once;
  bool closed = false;  // a loop that runs from the last point back to the first
  bool face_along_path = true;
  bool move_to_path = false;  // start from where the object stands instead of at the first point

  void set_path(Object* new_path);
  void set_path(std::vector<Vec3> world_points);
  void start_move();
  void stop();
  void pause();
  void resume();
  bool moving() const { return moving_; }
  bool paused() const { return paused_; }
  float distance() const { return distance_; }
  float length() const;

  void on_enable() override;
  void update() override;
  static void describe(TypeBuilder<SplineMover>& t);

 private:
  void rebuild();
  void measure();
  Vec3 sample(float d, Vec3* tangent) const;

  std::vector<Vec3> samples_;   // the curve as a dense polyline
  std::vector<float> lengths_;  // arc length at each sample
  float distance_ = 0.0f;
  int direction_ = 1;  // ping-pong
  bool moving_ = false;
  bool paused_ = false;
};

// Turns its object about a local axis at a constant rate (a traffic car's wheels).
class WheelSpinner final : public Behaviour {
 public:
  Vec3 axis{1, 0, 0};
  float degrees_per_second = 360.0f;
  void update() override;
  static void describe(TypeBuilder<WheelSpinner>& t);
};

}  // namespace bw

BW_ENUM_NAMES(bw::PathLoop, "once", "loop", "ping_pong");
