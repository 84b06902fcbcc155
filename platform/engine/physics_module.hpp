#pragma once
#include <memory>

#include "platform/physics/fwd.hpp"
#include "platform/scene/world.hpp"

namespace bw {

class NavSystem;
class TweenSystem;

// Registers every physics, navigation, mover and tween behaviour type; safe to call twice.
void register_physics_types(TypeRegistry& r);

// The physics, navigation and tween systems of one world. install() adds them to the world's
// frame and offers them as facilities (physics(w), nav(w), tweens(w)); the module must outlive
// the world's last frame, or uninstall() first.
class PhysicsModule {
 public:
  PhysicsModule();
  ~PhysicsModule();
  PhysicsModule(const PhysicsModule&) = delete;
  PhysicsModule& operator=(const PhysicsModule&) = delete;

  void install(World& w);
  void uninstall(World& w);

  PhysicsWorld& physics() { return *physics_; }
  NavSystem& nav() { return *nav_; }
  TweenSystem& tweens() { return *tweens_; }

 private:
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavSystem> nav_;
  std::unique_ptr<TweenSystem> tweens_;
};

}  // namespace bw
