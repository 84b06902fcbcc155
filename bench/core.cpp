#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/scene/world.hpp"

namespace {

struct Counter : bw::Behaviour {
  double travelled = 0;
  float speed = 1.0f;
  // Reads the frame's delta, as a game behaviour's update does.
  void update() override { travelled += speed * world()->time().delta; }
  static void describe(bw::TypeBuilder<Counter>& t) { t.field<&Counter::speed>("speed"); }
};

struct Sleeper : bw::Behaviour {
  static inline long resumes = 0;
  bw::Sequence nap(double s) {
    for (;;) {
      co_await bw::wait(s);
      ++resumes;
    }
  }
};

void register_once() {
  static bool done = false;
  if (!done) bw::type_registry().add<Counter>("Counter");
  done = true;
}

// One frame of game time with 10,000 behaviours that update, each reading the delta.
void BM_FrameUpdates10k(benchmark::State& state) {
  bw::World world;
  std::vector<Counter*> counters;
  for (int i = 0; i < 10000; ++i) counters.push_back(world.create("o")->add<Counter>());
  world.frame(1.0 / 60);
  for (auto _ : state) world.frame(1.0 / 60);
  if (counters.front()->travelled <= 0 || counters.back()->travelled <= 0)
    state.SkipWithError("the updates did not see the frame's delta");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameUpdates10k);

// Four behaviour types in turn, their update() out of line as a game type's is in its own file:
// the worst order for the frame's walk, which calls a run of one type at a time.
template <int K>
struct Kind : bw::Behaviour {
  double travelled = 0;
  float speed = 1.0f + K;
  void update() override;
};
template <int K>
__attribute__((noinline)) void Kind<K>::update() {
  travelled += speed * world()->time().delta;
}

void BM_FrameUpdatesMixed10k(benchmark::State& state) {
  bw::World world;
  std::vector<double*> travelled;
  for (int i = 0; i < 10000; i += 4) {
    travelled.push_back(&world.create("a")->add<Kind<0>>()->travelled);
    travelled.push_back(&world.create("b")->add<Kind<1>>()->travelled);
    travelled.push_back(&world.create("c")->add<Kind<2>>()->travelled);
    travelled.push_back(&world.create("d")->add<Kind<3>>()->travelled);
  }
  world.frame(1.0 / 60);
  for (auto _ : state) world.frame(1.0 / 60);
  for (const double* t : travelled)
    if (*t <= 0) state.SkipWithError("an update did not see the frame's delta");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameUpdatesMixed10k);

// One frame with 100,000 sequences waiting (none due): the scheduler must not walk them. The
// first wakes after a billion seconds, far past any run's game time; a resume fails the run.
void BM_WaitingSequences100k(benchmark::State& state) {
  bw::World world;
  auto* s = world.create("s")->add<Sleeper>();
  for (int i = 0; i < 100000; ++i) s->start_sequence(s->nap(1e9 + i));
  Sleeper::resumes = 0;
  for (auto _ : state) world.frame(1.0 / 60);
  if (Sleeper::resumes != 0) state.SkipWithError("sequences woke: the measurement is not of waiting ones");
  state.counters["game_seconds"] = world.time().time;
}
BENCHMARK(BM_WaitingSequences100k);

// One frame in which 1,000 of 100,000 waiting sequences resume.
void BM_ResumingSequences(benchmark::State& state) {
  bw::World world;
  auto* s = world.create("s")->add<Sleeper>();
  for (int i = 0; i < 100000; ++i) s->start_sequence(s->nap(i % 100 == 0 ? 1.0 / 60 : 1e9));
  Sleeper::resumes = 0;
  for (auto _ : state) world.frame(1.0 / 60);
  const double per_frame = static_cast<double>(Sleeper::resumes) / static_cast<double>(state.iterations());
  if (per_frame != 1000) state.SkipWithError("not 1,000 resumes a frame: the measurement is not of them");
  state.counters["resumes_per_frame"] = per_frame;
}
BENCHMARK(BM_ResumingSequences);

// Placing 10,000 copies of a template: a parent and one child, each with a behaviour that
// updates, so every copy wakes, enables and joins the frame's update list.
void BM_Instantiate10k(benchmark::State& state) {
  register_once();
  bw::World world;
  bw::Object* tmpl = world.templates()->add_child(std::make_unique<bw::Object>("Crate"));
  tmpl->add<Counter>()->speed = 2;
  tmpl->add_child(std::make_unique<bw::Object>("Lid"))->add<Counter>();
  constexpr int copies = 10000;
  for (auto _ : state) {
    for (int i = 0; i < copies; ++i) world.instantiate(*tmpl);
    state.PauseTiming();
    const auto placed = world.find_behaviours<Counter>();
    if (world.roots().size() != copies || placed.size() != 2 * copies || placed.back()->speed != 1 ||
        placed.front()->speed != 2 || !placed.back()->active_and_enabled())
      state.SkipWithError("the copies are not 10,000 active parents with a child each");
    for (const auto& r : world.roots()) world.destroy(r.get());
    world.frame(0);  // destruction is not part of the placing
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_Instantiate10k)->Unit(benchmark::kMillisecond);

// The same placing on memory no copy used before, as a level's first load meets it: each batch
// goes into a world of its own that stays alive, so it takes blocks and handle slots the process
// has not touched yet.
void BM_Instantiate10kFresh(benchmark::State& state) {
  register_once();
  constexpr int copies = 10000;
  std::vector<std::unique_ptr<bw::World>> worlds;
  for (auto _ : state) {
    state.PauseTiming();
    auto& world = *worlds.emplace_back(std::make_unique<bw::World>());
    bw::Object* tmpl = world.templates()->add_child(std::make_unique<bw::Object>("Crate"));
    tmpl->add<Counter>()->speed = 2;
    tmpl->add_child(std::make_unique<bw::Object>("Lid"))->add<Counter>();
    state.ResumeTiming();
    for (int i = 0; i < copies; ++i) world.instantiate(*tmpl);
    state.PauseTiming();
    if (world.roots().size() != copies) state.SkipWithError("the batch was not placed");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_Instantiate10kFresh)->Unit(benchmark::kMillisecond)->Iterations(20);

// Loading a scene file of 10,000 objects with a behaviour each: 100 groups, each with 99 children.
void BM_LoadScene10k(benchmark::State& state) {
  register_once();
  const auto dir = std::filesystem::temp_directory_path() / "bw_bench_scene";
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 100; ++i) {
      out << (i ? "," : "") << "{\"name\": \"Group" << i
          << "\", \"components\": [{\"type\": \"Counter\", \"speed\": 1}], \"children\": [";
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
    state.PauseTiming();
    if (world->find_behaviours<Counter>().size() != 10000) state.SkipWithError("the scene has not 10,000 behaviours");
    state.ResumeTiming();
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
