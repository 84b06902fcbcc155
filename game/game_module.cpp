#include "game/game_module.hpp"

#include "game/register.hpp"
#include "game/state/key_actions.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/models.hpp"
#include "platform/engine/physics_engine_module.hpp"

namespace brightwood {
namespace {

class GameModule final : public bw::EngineModule {
 public:
  void register_types(bw::TypeRegistry& r) override {
    register_state_types(r);
    register_audio_types(r);
    register_ads_types(r);
    register_frontend_types(r);
    register_gameplay_types(r);
    register_levels_types(r);
    register_actors_types(r);
    register_minigames_types(r);
    register_customisation_types(r);
    register_cutscenes_types(r);
  }
  void install(bw::Engine& engine) override {
    for (const KeyAction& a : key_actions()) engine.models().input.define_action(a.action, a.default_key);
  }
};

}  // namespace

std::vector<std::shared_ptr<bw::EngineModule>> game_modules() {
  return {std::make_shared<bw::PhysicsEngineModule>(), std::make_shared<GameModule>()};
}

}  // namespace brightwood
