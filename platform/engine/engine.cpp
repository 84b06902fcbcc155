#include "platform/engine/engine.hpp"

#include <algorithm>
#include <set>

#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/register_models.hpp"
#include "platform/prefs/sqlite_backend.hpp"
#include "platform/render/generated_assets.hpp"
#include "platform/ui/contrast.hpp"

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
  void input(World& w) override { ads_.pump(w.time().unscaled_time); }

 private:
  SimulatedAdService& ads_;
};

std::set<std::string>& registered_modules() {
  static std::set<std::string> names;
  return names;
}

std::unique_ptr<Preferences> open_store(const EngineOptions& o) {
  if (!o.data_dir) return std::make_unique<Preferences>();
  return open_preferences(*o.data_dir);
}

}  // namespace

void register_types(const std::vector<std::shared_ptr<EngineModule>>& modules) {
  auto& done = registered_modules();
  if (done.insert("engine models").second) register_model_types(type_registry());
  for (const auto& m : modules) {
    const EngineModule& module = *m;
    if (done.insert(typeid(module).name()).second) m->register_types(type_registry());
  }
}

Engine::Engine(EngineOptions options, std::vector<std::shared_ptr<EngineModule>> modules)
    : options_(std::move(options)),
      data_root_{options_.data_root},
      modules_(std::move(modules)),
      prefs_(open_store(options_)),
      ads_(options_.ads),
      device_({shipped_file(options_.data_root, "docs")},
              options_.open_urls ? DesktopDevice::Launch::spawn : DesktopDevice::Launch::record_only) {
  register_types(modules_);
  random().seed(options_.seed);
  if (options_.data_dir) analytics_.set_log_file(*options_.data_dir / "analytics.jsonl");
  world_.provide<DataRoot>(&data_root_);
  world_.provide<Preferences>(prefs_.get());
  world_.provide<Analytics>(&analytics_);
  world_.provide<AdService>(&ads_);
  world_.provide<SimulatedAdService>(&ads_);
  world_.provide<Device>(&device_);
  world_.provide<DesktopDevice>(&device_);
  world_.provide<Engine>(this);
  systems_.push_back(std::make_unique<AdPumpSystem>(ads_));
  world_.add_system(systems_.back().get());
  models_.install(world_);
  // The same sprite, texture and material names headless as in the window, so a run without a
  // screen sees what a player would (the dress materials, the garage skies).
  register_generated_assets(world_);
  for (auto& m : modules_) m->install(*this);
  // Commits come last, after every system's end of frame.
  systems_.push_back(std::make_unique<PrefsCommitSystem>(*prefs_));
  world_.add_system(systems_.back().get());
  // After the commit, so a line about saving tells how this frame's commit went.
  auto notices = std::make_unique<NoticeSystem>(*prefs_);
  notices_ = notices.get();
  systems_.push_back(std::move(notices));
  world_.add_system(systems_.back().get());
  build_list_ = BuildList::load(options_.data_root, load_errors_);
  world_.set_scene_loader([this](World& w, int index) { return load(w, index); });
}

Engine::~Engine() { shutdown(); }

void Engine::shutdown() {
  if (prefs_) prefs_->commit();
}

bool Engine::load(World& w, int index) {
  const std::string* file = build_list_.file(index);
  if (file == nullptr) {
    load_errors_ = {{"scenes/build.json", "", "no scene with index " + std::to_string(index)}};
    return false;
  }
  load_errors_ = load_scene_file(w, options_.data_root, *file);
  for (const auto& e : load_errors_) log_error(e.text());
  if (!load_errors_.empty()) {
    // The log has every error with its file and pointer; the player learns what failed.
    const bool back = w.fallback_scene(index) >= 0;
    const std::size_t n = load_errors_.size();
    notices_->show(concat("Could not load ", *file, ": ", n, n == 1 ? " error" : " errors", ", the first in ",
                          load_errors_.front().file, " (see the log).", back ? " Back where you were." : ""));
    return false;
  }
  journal("scene", std::to_string(index) + " " + *file);
  return true;
}

bool Engine::start(int scene) {
  if (!load_errors_.empty()) {
    for (const auto& e : load_errors_) log_error(e.text());
    return false;
  }
  return world_.load_scene_now(scene);
}

std::vector<LoadContext::Error> check_data(const std::filesystem::path& data_root,
                                           const std::vector<std::shared_ptr<EngineModule>>& modules) {
  namespace fs = std::filesystem;
  register_types(modules);
  std::vector<LoadContext::Error> errors;
  BuildList list = BuildList::load(data_root, errors);
  std::set<std::string> scenes(list.scenes().begin(), list.scenes().end());
  scenes.erase("");  // entries the build list already named as errors
  std::set<fs::path> reached = {fs::path("scenes/build.json")};
  // Included level files and template files are checked through the scenes that use them,
  // every template built whether a scene places it or not.
  SceneFileLoader loader(data_root);
  for (const auto& f : scenes) {
    auto r = loader.check(f);
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    // Text that cannot be read is a fault of the data as much as a misspelt field.
    if (r.ok())
      for (const auto& root : r.roots)
        for (const ContrastProblem& p : contrast_problems(*root)) errors.push_back({f, "", p.path + ": " + p.message});
    for (const auto& read : r.files) reached.insert(fs::path(read));
  }
  // A file no scene reaches would otherwise never be checked at all. Without a readable build
  // list every file would be named, which says nothing more.
  if (list.scenes().empty()) return errors;
  std::vector<std::string> stray;
  std::error_code root_ec;
  const fs::path real_root = fs::weakly_canonical(data_root, root_ec);
  for (const char* folder : {"scenes", "templates"}) {
    std::error_code ec;
    if (!fs::is_directory(data_root / folder, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(data_root / folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      std::error_code path_ec;
      const fs::path rel = fs::weakly_canonical(it->path(), path_ec).lexically_relative(real_root);
      if (!reached.count(rel)) stray.push_back(it->path().lexically_relative(data_root).generic_string());
    }
  }
  std::sort(stray.begin(), stray.end());
  for (const auto& f : stray)
    errors.push_back(
        {f, "",
         "no scene of the build list reaches this file (include it from a scene, list it in scenes/build.json, or remove it)"});
  return errors;
}

std::string describe_types(const std::vector<std::shared_ptr<EngineModule>>& modules) {
  register_types(modules);
  return describe_types(type_registry());
}

}  // namespace bw
