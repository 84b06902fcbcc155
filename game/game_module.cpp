/*
 * Supplies the engine with the physics module followed by the game's own, which adds the
 * self-registered types and defines one input action for each entry of key_actions().
 */
#include "game/game_module.hpp"

#include "game/state/key_actions.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/models.hpp"
#include "platform/engine/physics_engine_module.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {
namespace {

class GameModule final : public bw::EngineModule {
 public:
  void register_types(bw::TypeRegistry& r) override {
    bw::add_self_registered_types(r);  // each game type registers from its own file
  }
  void install(bw::Engine& engine) override {
    for (const KeyAction& a : key_actions()) engine.models().input.define_action(a.action, a.default_key);
  }
};

}  // namespace

std::vector<std::shared_ptr<bw::EngineModule>> game_modules() {
  // Each call builds new module objects, shared with the caller.
  return {std::make_shared<bw::PhysicsEngineModule>(), std::make_shared<GameModule>()};
}

}  // namespace brightwood
