#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/fwd.hpp"
#include "platform/scene/world.hpp"

namespace bw {

enum class QueryTriggers { ignore, collide };

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid until the end of the frame, like any pointer into the scene
  Object* object = nullptr;
  Rigidbody* body = nullptr;
};

// Closest hit along the ray within `length`, among colliders whose object layer is in
// `layer_mask` (bit 1 << layer). Triggers are skipped unless asked for: a ground probe or a
// camera pull-in must not stop at an invisible volume. A ray that starts inside a collider does
// not hit that collider. `ignore` (optional) is skipped with everything attached to it.
bool raycast(World& world, Vec3 origin, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
             QueryTriggers triggers = QueryTriggers::ignore, const Object* ignore = nullptr);

// A sphere of `radius` swept from `origin` along the ray: the first collider it would touch, as
// raycast filters them. `distance` is how far its centre travels before touching, `point` that
// centre. What the sphere already overlaps at the start is hit at distance 0.
bool sphere_cast(World& world, Vec3 origin, float radius, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
                 QueryTriggers triggers = QueryTriggers::ignore, const Object* ignore = nullptr);

constexpr std::uint32_t all_layers = 0xffffffffu;

// The simulation, on Bullet. One step per fixed step of scaled time (World calls physics_step
// after the fixed updates), so a time scale of 0.001 nearly stops it.
//
// Each step: sync the scene into Bullet (new or changed colliders and bodies, poses of kinematic
// bodies and of colliders without a body, teleports of dynamic bodies moved by game code), run
// one Bullet step, write dynamic poses back, then turn Bullet's contact manifolds into events.
// Sync looks only at what changed: colliders switched on or off and those on objects moved since
// the last sync (World::take_moved), and the bodies; a dynamic body that Bullet did not move
// keeps its object unmarked. So a town of still colliders costs a step nothing per collider.
//
// Contact events. The overlapping collider pairs of a step are collected once (per collider
// pair, so a car with two colliders in a volume makes two pairs) and diffed with the previous
// step: new pairs enter, kept pairs stay (triggers only), missing pairs leave. Both sides are
// told: the collider's object and, when different, the object of its attached body, each with
// the other side as the Contact. Triggers report when at least one side has a body (kinematic
// included); solid pairs report collisions when at least one side is a dynamic body. Two
// colliders of the same body never meet.
//
// Switching off. Events of a step are dispatched one after another; a pair whose collider was
// switched off, or whose object was deactivated, by an earlier handler of the same step gets no
// further enter or stay. A pair ends with a leave event to each side that had its enter:
//  - collider switched off or object deactivated: at the next physics step (the pair is gone
//    from that step's set); a volume switched off and on again between two steps never left;
//  - collider or object destroyed: at once, during the destruction, while the dying side still
//    exists to be named in the Contact.
// A side whose object is inactive receives nothing (World::dispatch_contact), so only the side
// still alive hears the leave and no behaviour stays "inside".
class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const { return gravity_; }
  void set_gravity(const Vec3& g);

  void physics_step(World& w) override;

  bool raycast(World& w, Vec3 origin, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
               QueryTriggers triggers, const Object* ignore);
  bool sphere_cast(World& w, Vec3 origin, float radius, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
                   QueryTriggers triggers, const Object* ignore);

  // Called by the components.
  void add_collider(Collider& c);
  // Looks at a collider again at the next sync: after it is switched off, or after game code
  // changed its shape fields or trigger flag (moving its object is seen without this).
  void collider_changed(Collider& c);
  void add_body(Rigidbody& b);
  void collider_destroyed(World& w, Collider& c);
  void body_destroyed(Rigidbody& b);

  // Brings Bullet up to date with the scene; physics_step and queries call it.
  void sync(World& w);

  struct Stats {
    std::size_t bodies = 0, colliders = 0, pairs = 0;
    std::size_t sleeping = 0;  // dynamic bodies Bullet holds still until something wakes them
  };
  Stats stats() const;
  // Bumped whenever a collider without a body appears, goes or changes shape (navigation input).
  std::uint64_t static_version() const;
  // Counts solid colliders without a body switched on or off, at once (no step needed): what
  // builds on the static scene (navigation) compares it with the count it last built from.
  void static_collider_switched() { ++static_switches_; }
  std::uint64_t static_switches() const { return static_switches_; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0, -9.81f, 0};
  std::uint64_t static_switches_ = 0;
};

PhysicsWorld* physics(World& w);

}  // namespace bw
