// Physics step of a busy level and path queries across a town.
#include <benchmark/benchmark.h>

#include "platform/core/random.hpp"
#include "platform/engine/physics_module.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace bw {
namespace {

// Counts what a trigger hears, as a game behaviour would look at it.
class Counter final : public Behaviour {
 public:
  static inline long events = 0;
  void on_trigger_enter(const Contact& c) override { events += c.compare_tag("Player"); }
  void on_trigger_stay(const Contact&) override { ++events; }
  void on_trigger_exit(const Contact&) override { ++events; }
};

struct Scene {
  World world;
  PhysicsModule module;
  Scene() {
    register_physics_types(type_registry());
    module.install(world);
  }
  ~Scene() { module.uninstall(world); }
};

// Walkers as a character controller drives them: each step its own pace across the ground
// (gravity keeps the rest of its velocity), turning back at the fence and turning aside when
// something stops it. How many walked ends the benchmark's check.
struct Walkers {
  std::vector<Rigidbody*> bodies;
  std::vector<Vec3> pace, start;
  float fence = 0;

  // `n` walkers spread over the square within `extent` of the centre, each its own pace.
  void spawn(World& world, Random& rng, int n, float extent) {
    for (int i = 0; i < n; ++i) {
      Object* b = world.create("walker");
      b->set_tag("Player");
      b->set_position(Vec3(rng.range(-extent, extent), 0.6f, rng.range(-extent, extent)));
      b->add<SphereCollider>()->radius = 0.5f;
      auto* rb = b->add<Rigidbody>();
      rb->freeze_rotation = true;
      bodies.push_back(rb);
      pace.push_back(Vec3(rng.range(1.0f, 5.0f) * (rng.range(0, 2) ? 1 : -1), 0, rng.range(-5.0f, 5.0f)));
    }
  }
  void started() {
    start.clear();
    for (Rigidbody* rb : bodies) start.push_back(rb->object()->position());
  }
  void steer() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const Vec3 p = bodies[i]->object()->position();
      const Vec3 v = bodies[i]->velocity();
      Vec3& want = pace[i];
      if (std::abs(p.x) > fence) want.x = -std::copysign(std::abs(want.x), p.x);
      if (std::abs(p.z) > fence) want.z = -std::copysign(std::abs(want.z), p.z);
      if (glm::length(Vec2(v.x, v.z)) < 0.25f * glm::length(Vec2(want.x, want.z))) want = Vec3(-want.z, 0, want.x);
      bodies[i]->set_velocity(Vec3(want.x, v.y, want.z));
    }
  }
  // False when fewer than nine in ten got anywhere.
  bool walked(benchmark::State& state) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) n += glm::length(bodies[i]->object()->position() - start[i]) > 1.0f;
    state.counters["walked"] = static_cast<double>(n);
    return n * 10 >= bodies.size() * 9;
  }
};

// `n` trigger volumes of `side` by `side`, each counting what it hears, within `extent` of the centre.
void add_volumes(World& world, Random& rng, int n, float extent, float side) {
  for (int i = 0; i < n; ++i) {
    Object* v = world.create("volume");
    v->set_position(Vec3(rng.range(-extent, extent), 1, rng.range(-extent, extent)));
    auto* c = v->add<BoxCollider>();
    c->size = Vec3(side, 2, side);
    c->is_trigger = true;
    v->add<Counter>();
  }
}

// The timed steps, then what the benchmark claims: the walkers walked and the volumes heard them.
void walk_steps(benchmark::State& state, Scene& s, Walkers& walkers) {
  walkers.started();
  Counter::events = 0;
  long steps = 0;
  for (auto _ : state) {
    walkers.steer();
    s.world.frame(0.02);
    ++steps;
  }
  if (steps > 100 && !walkers.walked(state)) state.SkipWithError("the walkers stood still");
  if (steps > 100 && Counter::events == 0) state.SkipWithError("no trigger heard a body");
  state.counters["pairs"] = static_cast<double>(s.module.physics().stats().pairs);
  state.counters["events/step"] = static_cast<double>(Counter::events) / static_cast<double>(std::max(steps, 1L));
}

// 200 bodies roaming a 200 x 200 yard among 500 trigger volumes.
void BM_PhysicsStep(benchmark::State& state) {
  Scene s;
  Random rng(7);
  s.world.create("ground")->add<PlaneCollider>()->size = Vec2(220, 220);
  add_volumes(s.world, rng, 500, 100.0f, 4.0f);
  Walkers walkers;
  walkers.fence = 95;
  walkers.spawn(s.world, rng, 200, 90.0f);
  s.world.frame(0.02);
  walk_steps(state, s, walkers);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A town that mostly stands still: `statics` walls and 500 trigger volumes that never move,
// `resting` props lying on the ground, and `moving` bodies walking among them. A step should
// cost what the moving ones cost.
void BM_PhysicsStepStillTown(benchmark::State& state) {
  const int statics = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(1));
  const int resting = static_cast<int>(state.range(2));
  Scene s;
  Random rng(5);
  s.world.create("ground")->add<PlaneCollider>()->size = Vec2(420, 420);
  for (int i = 0; i < statics; ++i) {
    Object* wall = s.world.create("wall");
    wall->set_position(Vec3(rng.range(-200.0f, 200.0f), 1.5f, rng.range(-200.0f, 200.0f)));
    wall->set_euler(Vec3(0, rng.range(0.0f, 180.0f), 0));
    wall->add<BoxCollider>()->size = Vec3(rng.range(1.0f, 6.0f), 3, 0.3f);
  }
  add_volumes(s.world, rng, 500, 200.0f, 6.0f);
  for (int i = 0; i < resting; ++i) {
    Object* prop = s.world.create("prop");
    prop->set_position(Vec3(rng.range(-200.0f, 200.0f), 0.5f, rng.range(-200.0f, 200.0f)));
    prop->add<BoxCollider>();
    prop->add<Rigidbody>()->mass = 5;
  }
  Walkers walkers;
  walkers.fence = 195;
  walkers.spawn(s.world, rng, moving, 190.0f);
  for (int i = 0; i < 150; ++i) s.world.frame(0.02);  // the props settle
  if (s.module.physics().stats().colliders != static_cast<std::size_t>(statics + 500 + resting + moving + 1))
    state.SkipWithError("not every collider is in the physics world");
  walk_steps(state, s, walkers);
}
BENCHMARK(BM_PhysicsStepStillTown)
    ->ArgNames({"statics", "moving", "resting"})
    ->Args({2000, 50, 0})
    ->Args({8000, 50, 0})
    ->Args({2000, 200, 0})
    ->Args({2000, 50, 500})
    ->Unit(benchmark::kMicrosecond);

// A 400 x 400 town: a 16 x 16 grid of blocks, each a house of 16 x 16, between streets 9
// wide, with some streets fenced off; a path across it has to zigzag along the streets.
struct Town : Scene {
  Town() {
    Object* town = world.create("town");
    town->add<NavMeshSurface>()->cell_size = 0.3f;
    world.create("ground", town)->add<PlaneCollider>()->size = Vec2(400, 400);
    Random rng(3);
    for (int bx = 0; bx < 16; ++bx)
      for (int bz = 0; bz < 16; ++bz) {
        const Vec3 centre(-187.5f + 25.0f * static_cast<float>(bx), 0, -187.5f + 25.0f * static_cast<float>(bz));
        Object* house = world.create("house", town);
        house->set_position(centre + Vec3(0, 3, 0));
        house->add<BoxCollider>()->size = Vec3(16, 6, 16);
        if (rng.range(0, 3) == 0) {
          Object* fence = world.create("fence", town);
          fence->set_position(centre + Vec3(12.5f, 0.75f, 0));
          fence->add<BoxCollider>()->size = Vec3(9, 1.5f, 0.3f);
        }
      }
    world.frame(0.02);  // builds the mesh
  }
};

void BM_NavBuildTown(benchmark::State& state) {
  for (auto _ : state) {
    Town t;
    benchmark::DoNotOptimize(t.module.nav().stats().tiles);
    state.counters["tiles"] = t.module.nav().stats().tiles;
  }
}
BENCHMARK(BM_NavBuildTown)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NavPathAcrossTown(benchmark::State& state) {
  Town t;
  NavSystem& nav = t.module.nav();
  std::vector<Vec3> path;
  Random rng(11);
  std::size_t corners = 0;
  double length = 0;
  for (auto _ : state) {
    // From a crossing near one corner of the town to a crossing near the opposite one.
    const Vec3 from(-175.0f + rng.range(-3.0f, 3.0f), 0, -175.0f + rng.range(-3.0f, 3.0f));
    const Vec3 to(175.0f + rng.range(-3.0f, 3.0f), 0, 150.0f + rng.range(-3.0f, 3.0f));
    if (!nav.find_path(from, to, path)) state.SkipWithError("no path across the town");
    corners += path.size();
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
  }
  state.counters["length"] = length / static_cast<double>(state.iterations());
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavPathAcrossTown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
