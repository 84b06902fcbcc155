#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdsController.hpp"
#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "platform/harness/harness.hpp"

namespace brightwood::testing {

// Runs the real splash and menu scenes. Static game state persists between harnesses of one test
// process, so every test starts from a cleared process state (reset_process_state(), also what a
// test calls for a program restart).
class FrontendFixture : public ::testing::Test {
 protected:
  void SetUp() override { reset_process_state(); }
  void TearDown() override {
    h.reset();
    if (!data_dir_.empty()) std::filesystem::remove_all(data_dir_);
  }

  // A player's data folder that outlives one harness, for restarts.
  bw::Harness::Options persistent() {
    if (data_dir_.empty()) {
      // A parameterised test's name holds a '/': one folder, so TearDown removes all of it.
      std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      std::replace(name.begin(), name.end(), '/', '_');
      data_dir_ = std::filesystem::temp_directory_path() / ("bw-frontend-" + std::to_string(::getpid()) + "-" + name);
      std::filesystem::remove_all(data_dir_);
    }
    bw::Harness::Options o;
    o.data_dir = data_dir_;
    return o;
  }

  // Starts at the splash and runs until the menu has had its first frame.
  void open_menu(const std::function<void(bw::Preferences&)>& setup = {}, bw::Harness::Options options = {}) {
    h.reset();  // one engine at a time
    h = std::make_unique<bw::Harness>(options, game_modules());
    if (setup) setup(h->prefs());
    ASSERT_TRUE(h->start(0));
    h->step(2);
    ASSERT_EQ(h->world().active_scene(), scenes::menu);
  }

  // As a player finds the menu usable: the consent question answered (when it is asked) and the
  // start-up loading screen gone.
  void open_usable_menu(const std::function<void(bw::Preferences&)>& setup = {}, bw::Harness::Options options = {}) {
    open_menu(setup, std::move(options));
    if (h->active("/Consent/Dialog")) press("/Consent/Dialog/Panel/Yes");
    menu_ready();
  }
  // Runs until the start-up loading screen is gone.
  void menu_ready() {
    EXPECT_TRUE(h->run_until([&] { return !h->active("/Canvas/LoadingScreen"); }, 6.0));
  }

  // Runs frames until nothing covers the control any more (a loading screen going, a panel
  // closing), at most `seconds`.
  void wait_until_pressable(const std::string& path, double seconds = 6.0) {
    const bool ok = h->run_until([&] { return static_cast<bool>(h->can_press(path)); }, seconds);
    EXPECT_TRUE(ok) << h->can_press(path).message;
  }

  void press(const std::string& path) {
    const bw::PressResult r = h->press(path);
    EXPECT_TRUE(r) << r.message;
  }

  // The level selection of `mode` through the screens a player uses.
  void open_mode(int mode) {
    if (mode == 3) {
      press("/Canvas/MainMenu/Play");
      return;
    }
    press("/Canvas/MainMenu/Modes");
    // A dog unlocked by progress is announced over the stage first.
    if (h->active("/Canvas/DogSelection/Announcement")) press("/Canvas/DogSelection/Announcement/Panel/Ok");
    press("/Canvas/DogSelection/Select");
    press("/Canvas/ModeSelection/Mode" + std::to_string(mode));
  }

  static std::string level_button(int mode, int n) {
    return "/Canvas/LevelSelection" + std::to_string(mode) + "/Levels/Level" + std::to_string(n);
  }
  bool locked(int mode, int n) const { return h->active(level_button(mode, n) + "/Lock"); }
  int open_levels(int mode, int count) const {
    int open = 0;
    for (int n = 1; n <= count; ++n) open += locked(mode, n) ? 0 : 1;
    return open;
  }

  bool has_event(const std::string& id) const {
    for (const auto& e : h->design_events())
      if (e == id) return true;
    return false;
  }

  static int flags() { return (GameConstants::Mode1 ? 1 : 0) | (GameConstants::Mode2 ? 2 : 0) | (GameConstants::Mode3 ? 4 : 0); }

  std::unique_ptr<bw::Harness> h;

 private:
  std::filesystem::path data_dir_;
};

}  // namespace brightwood::testing
