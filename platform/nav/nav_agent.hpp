#pragma once
#include <limits>
#include <memory>

#include "platform/scene/registry.hpp"

namespace bw {

class NavSystem;

// Walks its object over the navigation mesh towards a destination, on physics steps. A new
// destination is planned at the next physics step: until then path_pending() is true. Paths go
// around static obstacles (they are holes in the mesh).
//
// Speed ramps up with `acceleration`. With auto_braking the agent slows down so it comes to
// rest at the stopping distance; without it, it runs at full speed until it is there and stops
// dead. An agent within stopping_distance of its destination stands still but keeps the path,
// so remaining_distance() keeps telling how far it is.
class NavMeshAgent final : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float angular_speed = 120.0f;  // degrees per second of turning towards the way it walks
  float acceleration = 8.0f;
  float stopping_distance = 0.0f;
  bool auto_braking = true;
  bool is_stopped = false;  // holds the agent where it stands; the path stays
  bool update_rotation = true;
  float base_offset = 0.0f;  // height of the object's origin above the mesh

  // False when the agent is not on a navigation mesh.
  bool set_destination(const Vec3& target);
  Vec3 destination() const { return destination_; }
  bool path_pending() const { return pending_; }
  bool has_path() const { return has_path_; }
  // Along the path, from the agent to the end of its path (the reachable point nearest the
  // destination); 0 without a path; the last known value while a new path is pending.
  float remaining_distance() const { return remaining_; }
  Vec3 velocity() const { return velocity_; }
  // Puts the agent at `p` (snapped to the mesh) without walking there; the path is dropped.
  bool warp(const Vec3& p);
  void reset_path();

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<NavMeshAgent>& t);

  struct State;

 private:
  friend class NavSystem;
  std::unique_ptr<State> state_;
  Vec3 destination_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  float remaining_ = 0.0f;
  bool pending_ = false;
  bool has_path_ = false;
};

}  // namespace bw
