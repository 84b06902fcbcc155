#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

class NavMeshAgent;

// Marks the walkable part of the scene: the solid colliders without a body below this object
// (ground, buildings, fences) are the input of the navigation mesh. Agent sizes and the cell
// grid are set here; with several surfaces the first one's settings apply to all.
class NavMeshSurface final : public Behaviour {
 public:
  float agent_radius = 0.4f;
  float agent_height = 1.8f;
  float agent_max_climb = 0.4f;
  float agent_max_slope = 45.0f;  // degrees
  float cell_size = 0.2f;
  float cell_height = 0.1f;
  int tile_size = 64;  // cells per tile side
  int layers = -1;     // layer mask of the colliders taken in
  // Waits with the build until an agent is active: a scene whose agents appear only in some
  // levels does not pay for the mesh on every load.
  bool build_on_demand = false;

  // Rebuilds now (only the tiles whose input changed).
  void build();

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<NavMeshSurface>& t);

 private:
  bool counted_eager_ = false;
};

// Keeps its object and everything below it out of the navigation mesh (props that move, say).
class NavMeshModifier final : public Behaviour {
 public:
  bool ignore_from_build = true;
  static void describe(TypeBuilder<NavMeshModifier>& t);
};

// The navigation mesh of the world, on Recast (building) and Detour (queries).
//
// The mesh is tiled on a fixed world grid. It is rebuilt when a scene loads, when a solid
// collider without a body (the physics world counts them) or a surface is switched on or off
// (a level activated), or on NavMeshSurface::build(); the rebuild waits for the next physics
// step, so a whole level activation costs one rebuild. Each tile's input triangles are hashed: a tile whose input did
// not change is kept, and tiles built before (in this scene or an earlier load of it) come from
// a cache, so a restart rebuilds nothing. Colliders that merely move do not trigger a rebuild.
//
// Each physics step the system then moves every agent (NavMeshAgent) along its path.
class NavSystem final : public System {
 public:
  NavSystem();
  ~NavSystem() override;

  void physics_step(World& w) override;
  void scene_loaded(World& w) override;

  void mark_dirty() { dirty_ = true; }
  // Rebuilds now if anything changed since the last build; true when a mesh exists.
  bool update_mesh(World& w);
  bool has_mesh() const;
  std::uint64_t mesh_version() const { return mesh_version_; }

  // Straight path from `from` to the reachable point nearest `to`, both snapped to the mesh.
  // False when either end is off the mesh. `out` gets the corners, first and last included.
  bool find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& out);
  // The point on the mesh nearest `p` within `reach` (horizontally and vertically).
  bool nearest_point(const Vec3& p, Vec3& out, float reach = 2.0f);

  struct Stats {
    int tiles = 0;
    int tiles_built = 0;       // by the last rebuild
    int tiles_from_cache = 0;  // by the last rebuild
    int tiles_kept = 0;        // by the last rebuild
  };
  Stats stats() const { return stats_; }

  void add_agent(NavMeshAgent& a);
  // Surfaces switched on that want their mesh whether or not an agent needs it.
  void eager_surface(int change) { eager_surfaces_ += change; }

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  void move_agents(World& w);
  void plan(NavMeshAgent& a);
  std::unique_ptr<Impl> impl_;
  std::vector<Ref<NavMeshAgent>> agents_;
  bool dirty_ = true;
  std::uint64_t static_switches_seen_ = 0;  // PhysicsWorld::static_switches() at the last look
  int eager_surfaces_ = 0;
  std::uint64_t mesh_version_ = 0;
  Stats stats_;
};

NavSystem* nav(World& w);

}  // namespace bw
