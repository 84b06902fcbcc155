#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/harness/harness.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/device.hpp"

namespace brightwood::test {

// The mini-game scene (every mini-game placed from its template, with a gameplay controller and
// level-end panels), entered in the third mode as a level would be.
class MiniGameFixture : public ::testing::Test {
 protected:
  static constexpr int minigame_scene = 3;

  // A fresh engine each time, so a test may start over within itself.
  void SetUp() override {
    reset_process_state();
    bw::Harness::Options options;
    options.seed = seed;
    h = std::make_unique<bw::Harness>(options, game_modules());
    GameConstants::Mode3 = true;
    ASSERT_TRUE(h->load_scene(minigame_scene));
    h->step();
  }
  void TearDown() override { reset_process_state(); }

  // The chooser's button of a game, as a player presses it.
  void open(const std::string& game) { press("/Chooser/Panel/" + game); }
  void press(const std::string& path) { EXPECT_TRUE(h->press(path)) << path; }
  bool active(const std::string& path) const { return h->active(path); }
  int vibrations() { return h->engine().device().vibration_count(); }
  template <typename T>
  T& behaviour(const std::string& path) {
    bw::Object* o = h->find(path);
    EXPECT_NE(o, nullptr) << path;
    T* t = o != nullptr ? o->get<T>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  bw::AudioSource& sound(const std::string& path) { return behaviour<bw::AudioSource>(path); }
  bool level_completed() const { return active("/LevelEndCanvas/LevelComplete"); }
  bool level_failed() const { return active("/LevelEndCanvas/LevelFailed"); }

  std::uint64_t seed = 1;  // of the game's random source, for the next SetUp()
  std::unique_ptr<bw::Harness> h;
};

}  // namespace brightwood::test
