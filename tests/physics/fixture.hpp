/*
 * Gives the physics tests a world with the physics module installed, helpers that build boxes and
 * bodies, and a text log of contacts. Boxes carry a logging component that writes to the fixture's
 * log through a shared static pointer; tests advance the world in steps and then take the log. A
 * derived fixture that overrides SetUp has to call this one first, before it creates objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/physics_module.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace bw::test {

// Writes every contact callback of its object as "receiver:phase:other/tag".
class ContactLog final : public Behaviour {
 public:
  // Shared by all instances; while it is null, callbacks are dropped.
  static inline std::vector<std::string>* sink = nullptr;
  void on_trigger_enter(const Contact& c) override { put("enter", c); }
  void on_trigger_stay(const Contact& c) override { put("stay", c); }
  void on_trigger_exit(const Contact& c) override { put("exit", c); }
  void on_collision_enter(const Contact& c) override { put("hit", c); }
  void on_collision_exit(const Contact& c) override { put("unhit", c); }

 private:
  void put(const char* phase, const Contact& c) {
    // A box "zone" entered by an untagged "ball" logs "zone:enter:ball/Untagged".
    if (sink) sink->push_back(object()->name() + ":" + phase + ":" + c.object->name() + "/" + c.tag());
  }
};

struct PhysicsFixture : ::testing::Test {
  World world;
  PhysicsModule module;
  std::vector<std::string> log;

  void SetUp() override {
    register_physics_types(type_registry());
    module.install(world);
    ContactLog::sink = &log;
  }
  void TearDown() override {
    // The log is destroyed before the world, so the pointer must not outlive the test.
    ContactLog::sink = nullptr;
    module.uninstall(world);
  }
  // One frame of exactly one physics step at time scale 1.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(0.02);
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }
  // The two sides of a contact hear it in no promised order.
  std::vector<std::string> take_sorted(bool with_stays = true) {
    auto out = take();
    // The colons on both sides match the phase alone, not an object whose name contains "stay".
    if (!with_stays) std::erase_if(out, [](const std::string& s) { return s.find(":stay:") != std::string::npos; });
    std::sort(out.begin(), out.end());
    return out;
  }

  Object* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger, const std::string& tag = "Untagged") {
    Object* o = world.create(name);
    o->set_position(pos);
    o->set_tag(tag);
    auto* c = o->add<BoxCollider>();
    // Full extents, not half: a box 0.2 high at y 1 has its top at 1.1.
    c->size = size;
    c->is_trigger = trigger;
    o->add<ContactLog>();
    return o;
  }
  Rigidbody* body(Object* o, bool kinematic, bool gravity = false) {
    auto* rb = o->add<Rigidbody>();
    rb->is_kinematic = kinematic;
    rb->use_gravity = gravity;
    return rb;
  }
};

}  // namespace bw::test
