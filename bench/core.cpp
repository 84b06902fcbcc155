#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/scene/registry.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/scene/world.hpp"

namespace {

struct Counter : bw::Behaviour {
  int ticks = 0;
  float speed = 1.0f;
  void update() override { ++ticks; }
  static void describe(bw::TypeBuilder<Counter>& t) { t.field<&Counter::speed>("speed"); }
};

struct Sleeper : bw::Behaviour {
  bw::Sequence nap(double s) {
    for (;;) co_await bw::wait(s);
  }
};

void register_once() {
  static bool done = false;
  if (!done) bw::type_registry().add<Counter>("Counter");
  done = true;
}

// One frame with 10,000 behaviours that have a frame update.
void BM_FrameUpdates10k(benchmark::State& state) {
  bw::World world;
  for (int i = 0; i < 10000; ++i) world.create("o")->add<Counter>();
  world.frame(0.0);
  for (auto _ : state) world.frame(0.0);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameUpdates10k);

// One frame with 100,000 sequences waiting (none due): the scheduler must not walk them.
void BM_WaitingSequences100k(benchmark::State& state) {
  bw::World world;
  auto* s = world.create("s")->add<Sleeper>();
  for (int i = 0; i < 100000; ++i) s->start_sequence(s->nap(1000.0 + i));
  for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_WaitingSequences100k);

// One frame in which 1,000 of 100,000 waiting sequences resume.
void BM_ResumingSequences(benchmark::State& state) {
  bw::World world;
  auto* s = world.create("s")->add<Sleeper>();
  for (int i = 0; i < 100000; ++i) s->start_sequence(s->nap(i % 100 == 0 ? 1.0 / 60 : 1000.0));
  for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(BM_ResumingSequences);

// Loading a scene file of 10,000 objects with a behaviour each.
void BM_LoadScene10k(benchmark::State& state) {
  register_once();
  const auto dir = std::filesystem::temp_directory_path() / "bw_bench_scene";
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 100; ++i) {
      out << (i ? "," : "") << "{\"name\": \"Group" << i << "\", \"children\": [";
      for (int k = 0; k < 99; ++k)
        out << (k ? "," : "") << "{\"name\": \"O" << k << "\", \"transform\": {\"position\": [" << k << ", 0, " << i
            << "]}, \"components\": [{\"type\": \"Counter\", \"speed\": 2.5}]}";
      out << "]}";
    }
    out << "]}";
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<bw::World>();
    state.ResumeTiming();
    auto errors = bw::load_scene_file(*world, dir, "big.json");
    if (!errors.empty()) state.SkipWithError(errors.front().text().c_str());
    benchmark::DoNotOptimize(world->roots().size());
    state.PauseTiming();
    world.reset();  // teardown is not part of the load
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Leaving a scene of N root objects, each with a behaviour: linear in N.
void BM_UnloadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<bw::World>();
    world->set_scene_loader([](bw::World&, int) { return true; });
    for (int i = 0; i < n; ++i) world->create("o")->add<Counter>();
    state.ResumeTiming();
    world->load_scene_now(1);
    benchmark::DoNotOptimize(world->roots().size());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadScene)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
