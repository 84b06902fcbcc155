// One frame of the real gameplay scene (the town and a level) in a 1280 x 720 window, with
// whatever GL the display offers: on a machine without one, Mesa's software renderer in Xvfb.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "game/game_module.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/harness/harness.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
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

// A named view: a level entered the way the menu enters it (or the menu itself), played with no
// input for a while, then held: every measured frame draws the same picture from the same
// camera, with nothing updated between frames. What it must draw is part of its name's promise.
struct View {
  const char* name;
  int mode = 0;           // 0: the menu scene
  int level = 0;          // 1..10
  double seconds_in = 0;  // after the objective's OK
  const char* shows;      // an object that is active in this view
  int min_instances = 0;
  int min_triangles = 0;
};

// The busiest places a player sees. Minimums are what the view draws today less a margin, so a
// view that lost its level (or its camera) fails instead of measuring an emptier picture. The
// menu is held past its loading screen, on the family's garden behind the buttons.
const View views[] = {
    {"street_1_1", 1, 1, 25.0, "/Levels/Mode1/Level1", 30, 2500},
    {"street_1_1_intro", 1, 1, 2.5, "/Levels/Mode1/Level1", 190, 18000},
    {"market_1_3", 1, 3, 3.0, "/Levels/Mode1/Level3", 160, 12000},
    {"traffic_1_6", 1, 6, 3.0, "/Levels/Mode1/Level6", 35, 3500},
    {"destruction_2_3", 2, 3, 3.0, "/Levels/Mode2/Level3", 80, 4000},
    {"menu", 0, 0, 7.0, "/Canvas/MainMenu", 20, 4000},
};

struct GameInWindow {
  std::shared_ptr<WindowModule> window;
  std::unique_ptr<Harness> harness;

  bool open(const View& v, std::string& why) {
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
    harness->prefs().set_int(brightwood::Keys::ConsentAccepted, 1);
    harness->prefs().set_int(brightwood::Keys::ConsentAnswer, 1);
    if (v.mode == 0) {
      if (!harness->load_scene(brightwood::scenes::menu)) return fail("the menu scene did not load", why);
      harness->run(v.seconds_in);
    } else {
      (v.mode == 1 ? brightwood::GameConstants::Mode1 : brightwood::GameConstants::Mode2) = true;
      harness->prefs().set_int(brightwood::Keys::Selected_level_mode(v.mode), v.level);
      // A second play of the level: no opening cutscene.
      harness->prefs().set_int(brightwood::Keys::firstscene, 1);
      if (!harness->load_scene(brightwood::scenes::gameplay)) return fail("the gameplay scene did not load", why);
      // Past the two-second loading screen and the objective, into the level.
      if (!harness->run_until([&] { return harness->can_press("/GameplayCanvas/Objective/OkButton").ok; }, 30))
        return fail("the objective's OK never came", why);
      harness->press("/GameplayCanvas/Objective/OkButton");
      harness->run(v.seconds_in);
    }
    if (!harness->active(v.shows)) return fail(std::string(v.shows) + " is not shown", why);
    // Shadow maps and multisampled targets are made in the first frames.
    harness->step(3);
    return true;
  }
  bool fail(std::string message, std::string& why) {
    why = std::move(message);
    return false;
  }
  ~GameInWindow() {
    harness.reset();
    window.reset();
  }
};

// CPU time of every thread of the process: the software renderer shades on threads of its own.
double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Draws the held view at a quality: the scene, its insets, the interface and the swap.
void BM_View(benchmark::State& state, const View* v) {
  std::string why;
  GameInWindow game;
  if (!game.open(*v, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  World& world = game.harness->world();
  world.facility<RenderSettings>()->set_quality_level(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3; ++i) game.window->draw_frame(world, true);
  const auto first = game.window->stats();
  const double cpu_before = process_cpu_seconds();
  for (auto _ : state) game.window->draw_frame(world, true);
  const double cpu = process_cpu_seconds() - cpu_before;
  const auto& s = game.window->stats();
  if (s.instances != first.instances || s.triangles != first.triangles)
    state.SkipWithError("the view changed while it was measured");
  else if (s.instances < v->min_instances || s.triangles < v->min_triangles)
    state.SkipWithError(("drew " + std::to_string(s.instances) + " instances and " + std::to_string(s.triangles) +
                         " triangles: less than the view promises")
                            .c_str());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // What a frame costs all cores together, less swayed by other work on the machine than the
  // wall-clock time.
  state.counters["cpu_ms"] = 1e3 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = s.triangles;
  state.counters["ui_draw_calls"] = s.ui_draw_calls;
  state.SetLabel(game.window->window().renderer_name());
}

// The first street view with a crowd of skinned models walking in front of its camera (the test
// rig: three bones, 100 triangles each), drawn at the default quality: what skinning adds to a
// view, against the same view with no crowd.
void BM_SkinnedCrowd(benchmark::State& state) {
  std::string why;
  GameInWindow game;
  if (!game.open(views[0], why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  World& world = game.harness->world();
  world.facility<RenderSettings>()->set_quality_level(3);
  const Camera* eye = active_camera(world);
  if (eye == nullptr) {
    state.SkipWithError("the view has no camera");
    return;
  }
  const Vec3 at = eye->object()->position(), ahead = eye->object()->forward();
  const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), ahead));
  const int crowd = static_cast<int>(state.range(0));
  for (int i = 0; i < crowd; ++i) {
    Object* o = world.create("Walker");
    o->set_active(false);
    o->set_position(at + ahead * (6.0f + static_cast<float>(i / 10) * 2) + side * (static_cast<float>(i % 10) - 4.5f) -
                    Vec3(0, 1.5f, 0));
    o->add<Animator>()->set_bool("walking", true);
    o->add<MeshRenderer>()->model = "models/test/test_rig.glb";
    o->set_active(true);
  }
  for (int i = 0; i < 10; ++i) game.harness->step(1);
  const double cpu_before = process_cpu_seconds();
  for (auto _ : state) {
    game.harness->step(1);
    game.window->draw_frame(world, true);
  }
  const double cpu = process_cpu_seconds() - cpu_before;
  const auto& s = game.window->stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = 1e3 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_SkinnedCrowd)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Every view at the default quality (3); the first also at every quality, 0 to 5.
const bool registered = [] {
  for (const View& v : views) {
    auto* b = benchmark::RegisterBenchmark(("BM_View/" + std::string(v.name)).c_str(), BM_View, &v);
    b->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    if (&v == &views[0])
      b->DenseRange(0, 5);
    else
      b->Arg(3);
  }
  return true;
}();

}  // namespace
}  // namespace bw
