#include "game/game_module.hpp"

namespace brightwood {
namespace {

class GameModule final : public bw::EngineModule {
 public:
  void register_types(bw::TypeRegistry&) override {}
};

}  // namespace

std::vector<std::shared_ptr<bw::EngineModule>> game_modules() { return {std::make_shared<GameModule>()}; }

}  // namespace brightwood
