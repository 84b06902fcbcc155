#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/harness/harness_script.hpp"
#include "platform/input/key.hpp"

namespace bw {

// What a press did, and when nothing took it, why (naming the object in the way).
struct PressResult {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

// How a walk or drive ended; the message says where it got stuck.
struct MoveResult {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

// Drives the game without a window: an in-memory store, the simulated services, a fixed frame
// time so every run is reproducible. Tests and the command-line scripts both use it.
class Harness {
 public:
  struct Options {
    std::filesystem::path data_root;                // default: find_data_root()
    std::optional<std::filesystem::path> data_dir;  // default: in-memory store
    std::uint64_t seed = 1;
    double frame_time = 1.0 / 60.0;
    // Each frame's time drawn from frame_time * [1 - jitter, 1 + jitter] (0 to 0.9), seeded by
    // `seed` apart from the game's own random source: a run at an uneven frame rate that still
    // repeats exactly.
    double frame_jitter = 0.0;
    SimulatedAdSettings ads;
  };
  explicit Harness(std::vector<std::shared_ptr<EngineModule>> modules);
  Harness(Options options, std::vector<std::shared_ptr<EngineModule>> modules);

  Engine& engine() { return *engine_; }
  double frame_time() const { return options_.frame_time; }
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
  // A click at the control's on-screen centre, hit-tested as a finger's would be: a control that
  // is hidden, covered by another screen or refusing presses is not reached, and the message
  // names what the click lands on instead. The frame the click ends in is not run.
  PressResult press(const std::string& path);
  // Whether `press` would reach the control now (nothing is clicked).
  PressResult can_press(const std::string& path) const;
  // Activates the control as its click would, with no hit test: only for the rare test that must
  // reach a control under another.
  PressResult force_press(const std::string& path);
  std::string text(const std::string& path) const;
  void set_axis(const std::string& name, float value);
  void key_back() { key(Key::back); }
  void key(Key k);
  // Whether the object carries a control a press could reach (a button, toggle, slider, field).
  bool pressable(const std::string& path) const;

  // Steers the controlled character (walk_to) or car (drive_to) to the object at `path` by
  // holding the joystick or driving axes only, along a navigation-mesh path where there is a mesh
  // and straight on where there is none, for at most `seconds` of game time. The axes are
  // released at the end.
  MoveResult walk_to(const std::string& path, double seconds);
  MoveResult drive_to(const std::string& path, double seconds);
  // Raises a trigger contact on `receiver` from `other` (both paths), as physics would.
  bool trigger(ContactPhase phase, const std::string& receiver, const std::string& other);
  std::vector<std::string> design_events() const { return engine_->analytics().event_ids(); }

 private:
  double next_frame_time();

  Options options_;
  std::unique_ptr<Engine> engine_;
  std::mt19937_64 jitter_random_;
};

// Runs a command script (the language of harness_script.hpp): parsed whole first, so a bad line
// fails before anything runs; a failed command stops the run and names its line.
struct ScriptResult {
  bool ok = true;
  int line = 0;
  std::string message;
};
// `after` is called after each command that held (a caller printing progress or taking pictures).
// `check` runs after each command that ran frames, before `after`; what it returns fails that line.
using ScriptCheck = std::function<std::string(const ScriptCommand&)>;
ScriptResult run_script(Harness& h, const std::string& text, const std::function<void(const ScriptCommand&)>& after = {},
                        const ScriptCheck& check = {});
// Whether the command runs frames of the game (an axis or an expectation runs none).
bool runs_frames(ScriptOp op);
// Runs one parsed command; empty when it held, else what went wrong.
std::string run_command(Harness& h, const ScriptCommand& c);
std::string format_seconds(double s);

}  // namespace bw
