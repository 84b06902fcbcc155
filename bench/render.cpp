// One frame of the real gameplay scene (the town and a level) in a 1280 x 720 window, with
// whatever GL the display offers: on a machine without one, Mesa's software renderer in Xvfb.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "game/game_module.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/harness/harness.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/window/virtual_display.hpp"
#include "platform/window/window_module.hpp"

namespace bw {
namespace {

VirtualDisplay* display(std::string& why) {
  static std::string reason;
  static std::unique_ptr<VirtualDisplay> d = VirtualDisplay::ensure(reason);
  why = reason;
  return d.get();
}

// The game as a recorded window run has it, entered the way the menu enters the first level.
struct GameInWindow {
  std::shared_ptr<WindowModule> window;
  std::unique_ptr<Harness> harness;

  bool open(std::string& why) {
    if (display(why) == nullptr) return false;
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.resizable = false;
    auto win = Window::open(wo, why);
    if (!win) return false;
    window = std::make_shared<WindowModule>(std::move(win), WindowModuleOptions{false, false});
    auto modules = brightwood::game_modules();
    modules.push_back(window);
    harness = std::make_unique<Harness>(modules);
    brightwood::GameConstants::clear();
    brightwood::GameConstants::Mode1 = true;
    harness->prefs().set_int(brightwood::Keys::Selected_level_mode(1), 1);
    // A second play of the level: no opening cutscene.
    harness->prefs().set_int(brightwood::Keys::firstscene, 1);
    if (!harness->load_scene(brightwood::scenes::gameplay)) {
      why = "the gameplay scene did not load";
      return false;
    }
    // Past the two-second loading screen and the objective, into the town with the controls up.
    harness->run(2.5);
    harness->press("/GameplayCanvas/Objective/OkButton");
    harness->run(2.5);
    return true;
  }
  ~GameInWindow() {
    harness.reset();
    window.reset();
  }
};

// Made once: loading the scene and getting past its first seconds under a software renderer
// takes longer than the measurement.
GameInWindow* shared_game(std::string& why) {
  static std::string reason;
  static std::unique_ptr<GameInWindow> game = [] {
    auto g = std::make_unique<GameInWindow>();
    if (!g->open(reason)) g.reset();
    return g;
  }();
  why = reason;
  return game.get();
}

// CPU time of every thread of the process: the software renderer shades on threads of its own.
double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole frame: the game's update, the scene, the interface and the swap.
void BM_GameplayFrame(benchmark::State& state) {
  std::string why;
  GameInWindow* game = shared_game(why);
  if (game == nullptr) {
    state.SkipWithError(why.c_str());
    return;
  }
  game->harness->world().facility<RenderSettings>()->set_quality_level(static_cast<int>(state.range(0)));
  // Shadow maps and multisampled targets of the new level are made in the first frames.
  game->harness->step(3);
  const double cpu_before = process_cpu_seconds();
  for (auto _ : state) game->harness->step();
  const double cpu = process_cpu_seconds() - cpu_before;
  const auto& s = game->window->stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // What a frame costs all cores together, less swayed by other work on the machine than the
  // wall-clock time.
  state.counters["cpu_ms"] = 1e3 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = s.triangles;
  state.counters["ui_draw_calls"] = s.ui_draw_calls;
  state.SetLabel(game->window->window().renderer_name());
}
// Every quality level, 0 to 5; the menu offers 1, 3 and 5, and 3 is the default.
BENCHMARK(BM_GameplayFrame)->ArgName("quality")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bw
