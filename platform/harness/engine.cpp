/*
 * Assembles a world with its preferences, analytics, advertising, device, models and modules, and
 * loads scenes into it. The constructor registers the types, provides the facilities, adds the
 * systems in frame order and reads the build list; start() then loads a scene through the loader
 * installed there. Errors gather in load_errors_, which each load replaces. check_data() loads the
 * listed scenes without an Engine, and find_data_root() chooses the data folder.
 */
#include "platform/harness/engine.hpp"

#include <set>

#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/prefs/sqlite_backend.hpp"
#include "platform/harness/register_models.hpp"

namespace bw {
namespace {

// Writes the frame's preference changes in one transaction at the end of every frame.
class PrefsCommitSystem final : public System {
 public:
  explicit PrefsCommitSystem(Preferences& p) : prefs_(p) {}
  void end_frame(World&) override { prefs_.commit(); }

 private:
  Preferences& prefs_;
};

// Advertising callbacks reach the game on the main thread, at the start of a frame.
class AdPumpSystem final : public System {
 public:
  explicit AdPumpSystem(SimulatedAdService& ads) : ads_(ads) {}
  // Unscaled time keeps advertisements moving on real time, whatever the game does to its time
  // scale.
  void input(World& w) override { ads_.pump(w.time().unscaled_time); }

 private:
  SimulatedAdService& ads_;
};

// Shared by the whole process because type_registry() is too; a second Engine must not add the
// same names again.
std::set<std::string>& registered_modules() {
  static std::set<std::string> names;
  return names;
}

std::unique_ptr<Preferences> open_store(const EngineOptions& o) {
  if (!o.data_dir) return std::make_unique<Preferences>();
  return open_preferences(*o.data_dir);
}

}  // namespace

// insert().second is true only the first time a key is seen. Modules are keyed by their dynamic
// type, so two instances of one class register once.
void register_types(const std::vector<std::shared_ptr<EngineModule>>& modules) {
  auto& done = registered_modules();
  if (done.insert("engine models").second) register_model_types(type_registry());
  for (const auto& m : modules)
    if (done.insert(typeid(*m).name()).second) m->register_types(type_registry());
}

// The store, the advertising and the device are built from options_, not from the parameter, which
// has been moved from by then. world_ is declared last and so is destroyed first, while the
// systems and facilities it points to still exist.
Engine::Engine(EngineOptions options, std::vector<std::shared_ptr<EngineModule>> modules)
    : options_(std::move(options)),
      modules_(std::move(modules)),
      prefs_(open_store(options_)),
      ads_(options_.ads),
      device_({options_.data_root.parent_path() / "docs"},
              options_.open_urls ? DesktopDevice::Launch::spawn : DesktopDevice::Launch::record_only) {
  register_types(modules_);
  random().seed(options_.seed);
  if (options_.data_dir) analytics_.set_log_file(*options_.data_dir / "analytics.jsonl");
  world_.provide<Preferences>(prefs_.get());
  world_.provide<Analytics>(&analytics_);
  world_.provide<AdService>(&ads_);
  world_.provide<SimulatedAdService>(&ads_);
  world_.provide<Device>(&device_);
  world_.provide<DesktopDevice>(&device_);
  world_.provide<Engine>(this);
  systems_.push_back(std::make_unique<AdPumpSystem>(ads_));
  world_.add_system(systems_.back().get());
  // The models go in before the modules, so a module's install() already finds them in the world.
  // The build list is read only after that.
  models_.install(world_);
  for (auto& m : modules_) m->install(*this);
  // Commits come last, after every system's end of frame.
  systems_.push_back(std::make_unique<PrefsCommitSystem>(*prefs_));
  world_.add_system(systems_.back().get());
  build_list_ = BuildList::load(options_.data_root, load_errors_);
  // The loader keeps a pointer to this Engine, which can be neither copied nor moved.
  world_.set_scene_loader([this](World& w, int index) { return load(w, index); });
}

Engine::~Engine() { shutdown(); }

// The destructor calls this as well, so an explicit call is followed by another commit.
void Engine::shutdown() {
  if (prefs_) prefs_->commit();
}

// The scene loader behind start() and later scene changes. A successful load leaves load_errors_
// empty, and only then is the scene written to the journal.
bool Engine::load(World& w, int index) {
  const std::string* file = build_list_.file(index);
  if (file == nullptr) {
    load_errors_ = {{"scenes/build.json", "", "no scene with index " + std::to_string(index)}};
    return false;
  }
  load_errors_ = load_scene_file(w, options_.data_root, *file);
  for (const auto& e : load_errors_) log_error(e.text());
  if (!load_errors_.empty()) return false;
  journal("scene", std::to_string(index) + " " + *file);
  return true;
}

// Errors left from reading the build list are logged here and stop the start before a scene is
// tried.
bool Engine::start(int scene) {
  if (!load_errors_.empty()) {
    for (const auto& e : load_errors_) log_error(e.text());
    return false;
  }
  return world_.load_scene_now(scene);
}

std::vector<LoadContext::Error> check_data(const std::filesystem::path& data_root,
                                           const std::vector<std::shared_ptr<EngineModule>>& modules) {
  register_types(modules);
  std::vector<LoadContext::Error> errors;
  BuildList list = BuildList::load(data_root, errors);
  // The set drops repeats, so a scene listed twice is loaded and reported once.
  std::set<std::string> files(list.scenes().begin(), list.scenes().end());
  // Included level files and templates are checked through the scenes that use them.
  for (const auto& f : files) {
    SceneFileLoader loader(data_root);
    auto r = loader.load(f);
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
  }
  return errors;
}

// The environment variable wins and is returned without a look at the disk; next comes the source
// tree's data folder if it exists, then "data" under the current directory.
std::filesystem::path find_data_root() {
  if (const char* env = std::getenv("BRIGHTWOOD_DATA")) return env;
#ifdef BW_SOURCE_DIR
  if (std::filesystem::exists(std::filesystem::path(BW_SOURCE_DIR) / "data")) return std::filesystem::path(BW_SOURCE_DIR) / "data";
#endif
  return std::filesystem::current_path() / "data";
}

}  // namespace bw
