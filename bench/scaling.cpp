// Costs per object as a scene grows: loading, a frame and destroying N objects with mesh
// renderers. Each figure is per object and must stay flat from 1,000 to 16,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/models.hpp"
#include "platform/engine/register_models.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/scene/world.hpp"

namespace {

std::filesystem::path scene_of(int n) {
  static bool registered = false;
  if (!registered) bw::register_model_types(bw::type_registry());
  registered = true;
  const auto dir = std::filesystem::temp_directory_path() / "bw_bench_scaling";
  std::filesystem::create_directories(dir);
  const auto file = "boxes" + std::to_string(n) + ".json";
  if (!std::filesystem::exists(dir / file)) {
    std::ofstream out(dir / file);
    out << "{\"objects\": [";
    for (int i = 0; i < n; ++i)
      out << (i ? "," : "") << "{\"name\": \"Box" << i << "\", \"transform\": {\"position\": [" << i % 100 << ", 0, " << i / 100
          << "]}, \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"box\"}]}";
    out << "]}";
  }
  return dir / file;
}

// A world with the engine models (so mesh renderers join the render registry), the scene loaded.
struct Boxes {
  bw::World world;
  bw::Models models;
  explicit Boxes(int n, benchmark::State& state) {
    models.install(world);
    const auto file = scene_of(n);
    auto errors = bw::load_scene_file(world, file.parent_path(), file.filename().string());
    if (!errors.empty()) state.SkipWithError(errors.front().text().c_str());
  }
  ~Boxes() { models.uninstall(world); }
};

void per_object(benchmark::State& state, int n) {
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScalingLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto file = scene_of(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<bw::World>();
    auto models = std::make_unique<bw::Models>();
    models->install(*world);
    state.ResumeTiming();
    auto errors = bw::load_scene_file(*world, file.parent_path(), file.filename().string());
    if (!errors.empty()) state.SkipWithError(errors.front().text().c_str());
    state.PauseTiming();
    world.reset();
    models.reset();
    state.ResumeTiming();
  }
  per_object(state, n);
}

void BM_ScalingFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Boxes b(n, state);
  // The frame and what the window's view does with the renderers each frame: walk the
  // registry's live ones and read their world matrices (drawing itself needs a GL context).
  for (auto _ : state) {
    b.world.frame(1.0 / 60);
    float sum = 0;
    for (const bw::MeshRenderer* r : b.models.render.renderers())
      if (r->active_and_enabled()) sum += r->object()->world_matrix()[3].x;
    benchmark::DoNotOptimize(sum);
  }
  per_object(state, n);
}

void BM_ScalingDestroy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Boxes>(n, state);
    std::vector<bw::Object*> all;
    for (const auto& o : b->world.roots()) all.push_back(o.get());
    state.ResumeTiming();
    for (bw::Object* o : all) b->world.destroy(o);
    b->world.frame(1.0 / 60);  // destruction happens at the end of the frame
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  per_object(state, n);
}

BENCHMARK(BM_ScalingLoad)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScalingFrame)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalingDestroy)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
