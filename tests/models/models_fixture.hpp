#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/models.hpp"
#include "platform/engine/register_models.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/callbacks.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw::test {

// Writes each handler call as "Name arg" into a shared log, so a test sees calls, order and args.
struct Recorder : Behaviour {
  static inline std::vector<std::string>* log = nullptr;
  void note(const std::string& s) {
    if (log) log->push_back(s);
  }
  void Poke() { note("Poke"); }
  void Note(std::string s) { note("Note " + s); }
  void Number(int n) { note("Number " + std::to_string(n)); }
  void Value(float v) { note(concat("Value ", v)); }
  void Flag(bool b) { note(std::string("Flag ") + (b ? "true" : "false")); }

  static void describe(TypeBuilder<Recorder>& t) {
    t.handler<&Recorder::Poke>("Poke")
        .handler<&Recorder::Note>("Note")
        .handler<&Recorder::Number>("Number")
        .handler<&Recorder::Value>("Value")
        .handler<&Recorder::Flag>("Flag");
  }
};

// The registry is process-wide and refuses a name twice.
inline void ensure_model_types() {
  static const bool done = [] {
    register_model_types(type_registry());
    type_registry().add<Recorder>("Recorder");
    return true;
  }();
  (void)done;
}

// A world with the model facilities and an in-memory preferences store. Table tests build one
// per case.
struct ModelsWorld {
  World world;
  Models models;
  Preferences prefs;
  std::vector<std::string> log;

  ModelsWorld() {
    ensure_model_types();
    models.install(world);
    world.provide<Preferences>(&prefs);
    Recorder::log = &log;
  }
  ~ModelsWorld() { Recorder::log = nullptr; }
  ModelsWorld(const ModelsWorld&) = delete;
  ModelsWorld& operator=(const ModelsWorld&) = delete;

  Recorder* recorder() {
    if (recorder_ == nullptr) recorder_ = world.create("recorder")->add<Recorder>();
    return recorder_;
  }
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }

  // A root canvas of the default 1280 x 720 units.
  Object* canvas(const std::string& name = "canvas", int sort_order = 0) {
    Object* c = world.create(name);
    c->add<Canvas>()->sort_order = sort_order;
    return c;
  }
  // An element centred on its parent's centre, offset by `pos`.
  Object* element(Object* parent, const std::string& name, Vec2 pos = {0, 0}, Vec2 size = {100, 100}) {
    Object* o = world.create(name, parent);
    auto* rt = o->add<RectTransform>();
    rt->anchored_position = pos;
    rt->size_delta = size;
    return o;
  }

 private:
  Recorder* recorder_ = nullptr;
};

struct ModelsTest : ::testing::Test, ModelsWorld {};

}  // namespace bw::test
