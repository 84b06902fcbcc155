/*
 * Keeps the requests and settings of agents and surfaces, while the world's NavSystem does the
 * planning and mesh building. An agent records a destination and marks it pending; path, speed and
 * remaining distance are state it shares with that system. Surfaces report that the mesh is out of
 * date whenever they come, go or are asked to build.
 */
#include "platform/nav/nav_agent.hpp"

#include "platform/nav/nav_impl.hpp"

namespace bw {

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<State>()) {}
// Defined here because the header only declares State, and unique_ptr needs the full type to
// delete it.
NavMeshAgent::~NavMeshAgent() = default;

// True means only that the request was recorded, not that the target can be reached. The old path
// and its remaining distance stay until the new one is planned; of several calls before that, the
// last counts.
bool NavMeshAgent::set_destination(const Vec3& target) {
  World* w = world();
  NavSystem* n = w != nullptr ? nav(*w) : nullptr;
  if (n == nullptr) return false;
  destination_ = target;
  pending_ = true;
  return true;
}

bool NavMeshAgent::warp(const Vec3& p) {
  World* w = world();
  NavSystem* n = w != nullptr ? nav(*w) : nullptr;
  // Starting from p, the object is still placed there when the world has no navigation system, and
  // the result is false.
  Vec3 on = p;
  const bool ok = n != nullptr && n->nearest_point(p, on);
  object()->set_position(on + Vec3(0, base_offset, 0));
  reset_path();
  state_->anchored = false;
  return ok;
}

void NavMeshAgent::reset_path() {
  // Dropping pending_ as well cancels a destination not yet planned; destination_ keeps its value.
  has_path_ = pending_ = false;
  remaining_ = 0;
  velocity_ = Vec3(0);
  state_->speed_now = 0;
  state_->replan = false;
}

void NavMeshAgent::on_enable() {
  state_->anchored = false;
  if (NavSystem* n = nav(*world())) n->add_agent(*this);
}

// Only the motion is cleared. The path and a pending request stay, and the speed ramps up from 0
// afterwards.
void NavMeshAgent::on_disable() {
  velocity_ = Vec3(0);
  state_->speed_now = 0;
}

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
  t.field<&NavMeshAgent::speed>("speed", "top walking speed, units per second");
  t.field<&NavMeshAgent::angular_speed>("angular_speed", "degrees per second of turning to face the way it walks");
  t.field<&NavMeshAgent::acceleration>("acceleration", "units per second squared");
  t.field<&NavMeshAgent::stopping_distance>("stopping_distance", "stands still this far from the destination");
  t.field<&NavMeshAgent::auto_braking>("auto_braking", "slows down before the destination instead of stopping dead");
  t.field<&NavMeshAgent::is_stopped>("is_stopped", "holds the agent where it stands");
  t.field<&NavMeshAgent::update_rotation>("update_rotation", "turns the object to face the way it walks");
  t.field<&NavMeshAgent::base_offset>("base_offset", "height of the object's origin above the mesh");
}

void NavMeshSurface::build() {
  World* w = world();
  if (NavSystem* n = w != nullptr ? nav(*w) : nullptr) {
    // Marked first, so that the update that follows inside this call sees the mesh as out of date.
    n->mark_dirty();
    n->update_mesh(*w);
  }
}

void NavMeshSurface::on_enable() {
  if (NavSystem* n = nav(*world())) {
    n->mark_dirty();
    // Remembers what was counted, since build_on_demand may change while the surface is enabled;
    // on_disable then takes back exactly what was added.
    counted_eager_ = !build_on_demand;
    if (counted_eager_) n->eager_surface(+1);
  }
}

void NavMeshSurface::on_disable() {
  if (NavSystem* n = nav(*world())) {
    n->mark_dirty();
    if (counted_eager_) n->eager_surface(-1);
    counted_eager_ = false;
  }
}

void NavMeshSurface::describe(TypeBuilder<NavMeshSurface>& t) {
  t.field<&NavMeshSurface::agent_radius>("agent_radius", "how far agents keep from walls");
  t.field<&NavMeshSurface::agent_height>("agent_height", "headroom agents need");
  t.field<&NavMeshSurface::agent_max_climb>("agent_max_climb", "highest step agents walk up");
  t.field<&NavMeshSurface::agent_max_slope>("agent_max_slope", "steepest walkable slope, degrees");
  t.field<&NavMeshSurface::cell_size>("cell_size", "horizontal voxel size; smaller is finer and slower to build");
  t.field<&NavMeshSurface::cell_height>("cell_height", "vertical voxel size");
  t.field<&NavMeshSurface::tile_size>("tile_size", "cells per tile side");
  t.field<&NavMeshSurface::layers>("layers", "layer mask of the colliders taken in (-1: all)");
  t.field<&NavMeshSurface::build_on_demand>("build_on_demand", "build only once an agent is active");
  t.handler<&NavMeshSurface::build>("build");
}

void NavMeshModifier::describe(TypeBuilder<NavMeshModifier>& t) {
  // Found by walking up from each collider, so one modifier covers everything below it.
  t.field<&NavMeshModifier::ignore_from_build>("ignore_from_build", "leave this object and its children out of the mesh");
}

}  // namespace bw
