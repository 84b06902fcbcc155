/*
 * Gives tests a harness running the game's types on a scene made from a few objects of JSON. SetUp
 * clears the state that outlives a test and makes the folder, load writes the scene and starts it,
 * and the helpers then look up objects, let time pass and send contacts. A test must call load
 * before any helper that uses the harness.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/actors/Patrol.hpp"
#include "game/game_module.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/harness.hpp"
#include "platform/scene/world.hpp"

namespace brightwood::test {

// A small scene of its own, written to a scratch data folder and run in the harness with the
// game's types: {"objects": [...]} given as the objects' JSON.
class ActorScene : public ::testing::Test {
 protected:
  // Process state and journal belong to the whole process, so without these resets one test would
  // see what another left.
  void SetUp() override {
    reset_process_state();
    bw::clear_journal();
    dir_ = std::filesystem::temp_directory_path() /
           ("bw_actors_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "scenes");
  }
  void TearDown() override {
    h.reset();
    std::filesystem::remove_all(dir_);
  }

  // Takes the objects separated by commas, without the brackets. Each stream is a temporary that
  // closes at its statement's end, so both files are complete before the harness reads them.
  void load(const std::string& objects) {
    std::ofstream(dir_ / "scenes/build.json") << R"({"scenes": ["scenes/s.json"]})";
    std::ofstream(dir_ / "scenes/s.json") << R"({"objects": [)" << objects << "]}";
    bw::Harness::Options o;
    o.data_root = dir_;
    h = std::make_unique<bw::Harness>(o, game_modules());
    ASSERT_TRUE(h->start(0)) << (h->engine().load_errors().empty() ? "" : h->engine().load_errors()[0].text());
  }

  bw::Object* find(const std::string& path) const {
    bw::Object* o = h->find(path);
    // Records a failure but still returns null, so callers have to check before use, as get does.
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  template <typename T>
  T* get(const std::string& path) const {
    bw::Object* o = find(path);
    T* t = o != nullptr ? o->get<T>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  // Whole frames of 1/60 s; physics runs every 0.02 s of them.
  void frames(int n) { h->step(n); }
  void seconds(double s) { h->run(s); }
  void enter(const std::string& receiver, const std::string& other) {
    ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, receiver, other));
  }
  void leave(const std::string& receiver, const std::string& other) {
    ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_exit, receiver, other));
  }
  // Counts exact matches among entries of kind "level"; the same text under another kind is left
  // out.
  int journal_count(const std::string& text) const {
    int n = 0;
    for (const auto& e : bw::journal_entries())
      if (e.kind == "level" && e.text == text) ++n;
    return n;
  }

  std::unique_ptr<bw::Harness> h;

 private:
  std::filesystem::path dir_;
};

// A ground slab whose top face lies at y = 0.
inline const char* ground_json =
    R"({"name": "Ground", "transform": {"position": [0, -0.05, 0]},
        "components": [{"type": "BoxCollider", "size": [80, 0.1, 80]}]})";

}  // namespace brightwood::test
