#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/harness/engine.hpp"

namespace bw {

// Drives the game without a window: an in-memory store, the simulated services, a fixed frame
// time so every run is reproducible. Tests and the command-line scripts both use it.
class Harness {
 public:
  struct Options {
    std::filesystem::path data_root;                // default: find_data_root()
    std::optional<std::filesystem::path> data_dir;  // default: in-memory store
    std::uint64_t seed = 1;
    double frame_time = 1.0 / 60.0;
    SimulatedAdSettings ads;
  };
  explicit Harness(std::vector<std::shared_ptr<EngineModule>> modules);
  Harness(Options options, std::vector<std::shared_ptr<EngineModule>> modules);

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Preferences& prefs() { return engine_->prefs(); }
  SimulatedAdService& ads() { return engine_->ads(); }

  bool start(int scene = 0) { return engine_->start(scene); }
  bool load_scene(int index) { return world().load_scene_now(index); }
  void step(int frames = 1);
  // Runs whole frames until at least `seconds` of real time have passed.
  void run(double seconds);
  // Steps until `done()` or `max_seconds` of real time; true when done.
  bool run_until(const std::function<bool()>& done, double max_seconds);

  Object* find(const std::string& path) const { return engine_->world().find(path); }
  bool active(const std::string& path) const;
  // Presses a button by path through the same dispatch a click uses; false when nothing took it.
  bool press(const std::string& path);
  std::string text(const std::string& path) const;
  void set_axis(const std::string& name, float value);
  void key_back();
  // Raises a trigger contact on `receiver` from `other` (both paths), as physics would.
  bool trigger(ContactPhase phase, const std::string& receiver, const std::string& other);
  std::vector<std::string> design_events() const { return engine_->analytics().event_ids(); }

 private:
  Options options_;
  std::unique_ptr<Engine> engine_;
};

// The small command language of `brightwood --script`: one command a line, '#' comments.
//   press PATH | wait SECONDS | axis NAME VALUE | key back | expect-active PATH [true|false]
//   expect-pref KEY VALUE | expect-event ID | expect-text PATH TEXT | scene INDEX
struct ScriptResult {
  bool ok = true;
  int line = 0;
  std::string message;
};
ScriptResult run_script(Harness& h, const std::string& text);

}  // namespace bw
