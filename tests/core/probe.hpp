/*
 * Supplies the behaviours that the tests share: one that records each call it receives and offers
 * fields and handlers of several kinds to scene files, and one that does nothing. A test sets the
 * static log and label first, registers the types, and then adds behaviours, since both statics
 * are read during construction.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw::test {

// Appends every lifecycle call to a shared log as "<name>:<step>".
struct Probe : Behaviour {
  // Copied at construction, so changing next_label later leaves existing Probes alone.
  std::string label = next_label;
  static inline std::vector<std::string>* default_log = nullptr;
  static inline std::string next_label = "p";
  std::vector<std::string>* log = default_log;
  int number = 0;
  float speed = 1.5f;
  std::string text;
  Ref<Object> target;
  Ref<Probe> other;
  std::vector<int> values;

  void note(const std::string& s) {
    // With no log set the call is dropped, so a Probe also works in tests that record nothing.
    if (log) log->push_back(label + ":" + s);
  }
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void late_update() override { note("late"); }
  void fixed_update() override { note("fixed"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void on_trigger_enter(const Contact& c) override { note("trigger_enter " + c.tag()); }

  void Poke() { note("Poke"); }
  void SetNumber(int n) { number = n; }
  void SetSpeed(float f) { speed = f; }

  static void describe(TypeBuilder<Probe>& t) {
    t.field<&Probe::label>("label")
        .field<&Probe::number>("number")
        .field<&Probe::speed>("speed")
        .field<&Probe::text>("text")
        .field<&Probe::target>("target")
        .field<&Probe::other>("other")
        .field<&Probe::values>("values")
        .handler<&Probe::Poke>("Poke")
        .handler<&Probe::SetNumber>("SetNumber")
        .handler<&Probe::SetSpeed>("SetSpeed");
  }
};

// A behaviour with no per-frame hooks.
struct Quiet : Behaviour {};

inline void register_test_types() {
  static bool done = false;
  // The registry outlives a single test while SetUp runs for each, so the flag lets the types be
  // added just once per process.
  if (done) return;
  done = true;
  type_registry().add<Probe>("Probe");
  type_registry().add<Quiet>("Quiet");
}

}  // namespace bw::test
