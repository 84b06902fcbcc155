#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/data_root.hpp"
#include "platform/engine/models.hpp"
#include "platform/engine/notice.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/device.hpp"

namespace bw {

struct EngineOptions {
  std::filesystem::path data_root;                // the game's data folder (scenes, templates)
  std::optional<std::filesystem::path> data_dir;  // the player's data folder; none: in-memory store
  std::uint64_t seed = 1;
  SimulatedAdSettings ads;
  bool open_urls = false;  // really start the browser (off in tests and headless runs)
};

// A part of the engine or the game that brings behaviour types and facilities.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void register_types(TypeRegistry&) {}
  virtual void install(class Engine&) {}
};

// Puts the world together with its facilities: the data root, preferences, analytics,
// advertising, device, the engine models and every module (physics, the game, a window).
class Engine {
 public:
  explicit Engine(EngineOptions options, std::vector<std::shared_ptr<EngineModule>> modules = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return world_; }
  Preferences& prefs() { return *prefs_; }
  Analytics& analytics() { return analytics_; }
  SimulatedAdService& ads() { return ads_; }
  DesktopDevice& device() { return device_; }
  Models& models() { return models_; }
  NoticeSystem& notices() { return *notices_; }
  const BuildList& build_list() const { return build_list_; }
  const EngineOptions& options() const { return options_; }
  // Errors of the last scene load (or of the build list); empty when it loaded.
  const std::vector<LoadContext::Error>& load_errors() const { return load_errors_; }

  bool start(int scene = 0);
  void frame(double real_seconds) { world_.frame(real_seconds); }
  // Called once at exit: writes the last frame's preferences.
  void shutdown();

 private:
  bool load(World& w, int index);

  EngineOptions options_;
  DataRoot data_root_;
  std::vector<std::shared_ptr<EngineModule>> modules_;
  std::unique_ptr<Preferences> prefs_;
  Analytics analytics_;
  SimulatedAdService ads_;
  DesktopDevice device_;
  Models models_;
  BuildList build_list_;
  std::vector<LoadContext::Error> load_errors_;
  std::vector<std::unique_ptr<System>> systems_;
  NoticeSystem* notices_ = nullptr;
  World world_;
};

// Every scene in the build list must load, with every template it can see built; every other
// JSON file under scenes/ and templates/ is an error, since nothing would ever check it.
std::vector<LoadContext::Error> check_data(const std::filesystem::path& data_root,
                                           const std::vector<std::shared_ptr<EngineModule>>& modules);
// The behaviour types of the engine and `modules`, for level designers.
std::string describe_types(const std::vector<std::shared_ptr<EngineModule>>& modules);
// Registers the engine's own types and those of `modules`, once per type, for the whole process.
void register_types(const std::vector<std::shared_ptr<EngineModule>>& modules);

}  // namespace bw
