#pragma once
// The physics module as an EngineModule, for the engine assembly and the game.
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_module.hpp"

namespace bw {

class PhysicsEngineModule final : public EngineModule {
 public:
  void register_types(TypeRegistry& r) override { register_physics_types(r); }
  // The Engine keeps its modules alive until after its world is gone, as PhysicsModule needs.
  void install(Engine& e) override { module_.install(e.world()); }

 private:
  PhysicsModule module_;
};

}  // namespace bw
