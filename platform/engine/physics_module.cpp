/*
 * Registers the physics, navigation, mover and tween types and ties their three systems to a
 * world. PhysicsModule owns the systems and hands the world plain pointers, both as facilities and
 * as frame systems, so uninstall() has to take back both.
 */
#include "platform/engine/physics_module.hpp"

#include "platform/movers/register.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/tween/tween.hpp"

namespace bw {

void register_physics_types(TypeRegistry& r) {
  // BoxCollider stands for the whole group: if it is known, the rest is taken as registered, and a
  // second call adds no name twice.
  if (r.find("BoxCollider") != nullptr) return;
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<PlaneCollider>("PlaneCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<Rigidbody>("Rigidbody");
  r.add<NavMeshSurface>("NavMeshSurface");
  r.add<NavMeshModifier>("NavMeshModifier");
  r.add<NavMeshAgent>("NavMeshAgent");
  register_mover_types(r);
}

PhysicsModule::PhysicsModule()
    : physics_(std::make_unique<PhysicsWorld>()), nav_(std::make_unique<NavSystem>()), tweens_(std::make_unique<TweenSystem>()) {}

// Defined here, where NavSystem and TweenSystem are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::install(World& w) {
  w.provide<PhysicsWorld>(physics_.get());
  w.provide<NavSystem>(nav_.get());
  w.provide<TweenSystem>(tweens_.get());
  // Bodies move first; agents walk on the result; tweens run after the frame updates.
  w.add_system(physics_.get());
  w.add_system(nav_.get());
  w.add_system(tweens_.get());
}

// Undoes install() in reverse, taking the systems out of the frame before their facilities become
// null.
void PhysicsModule::uninstall(World& w) {
  w.remove_system(tweens_.get());
  w.remove_system(nav_.get());
  w.remove_system(physics_.get());
  w.provide<TweenSystem>(nullptr);
  w.provide<NavSystem>(nullptr);
  w.provide<PhysicsWorld>(nullptr);
}

}  // namespace bw
