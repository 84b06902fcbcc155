#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game_module.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/harness.hpp"
#include "tests/support/process_folder.hpp"

namespace brightwood::test {

inline const char* mode_word(int mode) { return mode == 1 ? "modeone" : mode == 2 ? "modetwo" : "modethree"; }

inline std::string level_path(int mode, int level) {
  return "/Levels/Mode" + std::to_string(mode) + "/Level" + std::to_string(level);
}

// The game's data with every level an empty room of the town (the level parents as they were
// before any level had content of its own), for tests of the controller, the actors and the
// controls that must not meet a level's own behaviours. Made once a test program.
inline std::filesystem::path bare_levels_data_root() {
  namespace fs = std::filesystem;
  static const bw::testing::ProcessFolder root("bw_bare_levels_", [](const fs::path& r) {
    fs::copy(fs::path(BW_SOURCE_DIR) / "data", r, fs::copy_options::recursive);
    fs::copy_file(fs::path(BW_SOURCE_DIR) / "tests/game/bare_levels.json", r / "scenes/gameplay/levels.json",
                  fs::copy_options::overwrite_existing);
  });
  return root.path();
}

// The real gameplay scene in a harness, entered the way the menu enters it: a mode flag and the
// selected level in the store.
class GameplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_process_state();
    bw::clear_journal();
  }

  void set_mode(int mode) {
    GameConstants::clear();
    if (mode == 1) GameConstants::Mode1 = true;
    if (mode == 2) GameConstants::Mode2 = true;
    if (mode == 3) GameConstants::Mode3 = true;
  }

  // unlock < 0 leaves the unlock key absent.
  void play(int mode, int level, int unlock = -1) {
    set_mode(mode);
    h->prefs().set_int(Keys::Selected_level_mode(mode), level);
    if (unlock >= 0) h->prefs().set_int(Keys::unlockLevel_mode(mode), unlock);
    ASSERT_TRUE(h->load_scene(brightwood::scenes::gameplay));
    ASSERT_NE(gsh(), nullptr);
  }

  // Level `level` of `mode` as an empty room of the town, on a new run past the first play's
  // opening cutscene: only the controller, the actors and the controls act.
  void play_stage(int mode, int level) {
    bw::Harness::Options o;
    o.data_root = bare_levels_data_root();
    fresh(std::move(o));
    h->prefs().set_int(Keys::firstscene, 1);
    play(mode, level);
  }

  // A new run of the program (the static mode flags survive, as they would in one process).
  void fresh(bw::Harness::Options options = {}) {
    h.reset();
    h = std::make_unique<bw::Harness>(std::move(options), game_modules());
  }

  // Runs until the level's loading screen is gone, as a player waits for it.
  void past_loading() {
    ASSERT_TRUE(h->run_until([&] { return !h->active("/OverlayCanvas/LoadingScreen"); }, 5.0));
  }
  // Past the loading screen and the objective's OK: the level in play.
  void begin_play() {
    past_loading();
    if (h->active("/GameplayCanvas/Objective")) {
      ASSERT_TRUE(press("/GameplayCanvas/Objective/OkButton"));
    }
    h->step();
  }

  // A press a finger could make, after whatever covers the control (the loading screen, a panel
  // fading in) has gone, at most `seconds` of frames later; the frame it ends in is not run.
  ::testing::AssertionResult press(const std::string& path, double seconds = 3.0) {
    h->run_until([&] { return static_cast<bool>(h->can_press(path)); }, seconds);
    const bw::PressResult r = h->press(path);
    if (!r) return ::testing::AssertionFailure() << r.message;
    return ::testing::AssertionSuccess();
  }

  Gameplay_Script_Handler* gsh() const { return Gameplay_Script_Handler::gsh.get(); }
  double time_scale() { return h->world().time().time_scale; }
  int events(const std::string& id) const {
    const auto all = h->design_events();
    return static_cast<int>(std::count(all.begin(), all.end(), id));
  }
  int journal_count(const std::string& text) const {
    const auto& all = bw::journal_entries();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const bw::JournalEntry& e) { return e.kind == "level" && e.text == text; }));
  }
  int pref(int mode, bool unlock) const {
    return h->prefs().get_int(unlock ? Keys::unlockLevel_mode(mode) : Keys::Selected_level_mode(mode), -1);
  }

  std::unique_ptr<bw::Harness> h = std::make_unique<bw::Harness>(game_modules());
};

}  // namespace brightwood::test
