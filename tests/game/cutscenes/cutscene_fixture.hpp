#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/game_module.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/harness/harness.hpp"
#include "platform/ui/text.hpp"

namespace brightwood::test {

// A small gameplay scene around the cutscene under test: the controller with the pieces the
// cutscenes reach through it (walking controls, the second button group, the main camera, a
// third-mode level 1 to complete), a dialogue box and a player. `objects` are added at the root.
class CutsceneFixture : public ::testing::Test {
 protected:
  static constexpr double frame = 0.01;

  void SetUp() override {
    reset_process_state();
    GameConstants::Mode3 = true;
  }
  void TearDown() override {
    h.reset();
    std::filesystem::remove_all(root_);
  }

  // Loads the scene; `templates` is the inside of a "templates" object.
  void load(const std::string& objects, const std::string& templates = "", int selected_dog = -1) {
    static std::atomic<int> serial{0};
    if (!root_.empty()) std::filesystem::remove_all(root_);  // a test that loads twice
    root_ =
        std::filesystem::temp_directory_path() / ("bw_cutscenes_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["scenes/test.json"]})";
    std::ofstream(root_ / "scenes/test.json") << R"({"templates": {)" << templates << R"(}, "objects": [
      {"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler",
        "totalLevels_Parent_mode3": "#levels", "thirdPersonControl": "#tpc", "vehicleControls": "#vc",
        "gp_2": "#gp2", "Camera_main": "#cam_main"}]},
      {"name": "Levels", "id": "levels", "children": [{"name": "Level0", "active": false},
        {"name": "Level1", "active": false, "children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn"}, {"name": "Finish"}]}]},
      {"name": "ThirdPersonControls", "id": "tpc"},
      {"name": "VehicleControls", "id": "vc", "active": false},
      {"name": "GP_2", "id": "gp2"},
      {"name": "MainCamera", "id": "cam_main", "components": [{"type": "Camera"}]},
      {"name": "Box", "id": "box", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Player", "tag": "Player"},
      {"name": "Bush"})" << (objects.empty() ? "" : ",\n")
                                              << objects << "]}";
    bw::Harness::Options o;
    o.data_root = root_;
    o.frame_time = frame;
    h = std::make_unique<bw::Harness>(o, game_modules());
    h->prefs().set_int(Keys::Selected_level_mode3, 1);
    if (selected_dog >= 0) h->prefs().set_int(Keys::SelectedDog, selected_dog);
    ASSERT_TRUE(h->load_scene(0)) << (h->engine().load_errors().empty() ? "" : h->engine().load_errors()[0].text());
  }

  // Activates the object at `path` and counts scene time from there.
  void activate(const std::string& path, bool on = true) {
    h->find(path)->set_active(on);
    t0_ = now();
  }
  double now() { return h->world().time().time; }
  // Runs frames until `t` seconds of scene time after the last activate().
  void until(double t) {
    while (now() - t0_ < t - 1e-9) h->step();
  }

  bool active(const std::string& path) const { return h->active(path); }
  // "/A" active, "!/A" inactive, "/A:name" its animation bool set, "/A+" its animation
  // controller enabled, "/A^name" its trigger fired, "text=..." the dialogue box shows that.
  bool holds(const std::string& what) const {
    if (what.rfind("text=", 0) == 0) return box_text() == what.substr(5);
    const bool want = what[0] != '!';
    const std::string s = want ? what : what.substr(1);
    if (s.back() == '+') return animator(s.substr(0, s.size() - 1))->enabled() == want;
    if (const auto hat = s.find('^'); hat != std::string::npos)
      return animator(s.substr(0, hat))->get_trigger(s.substr(hat + 1)) == want;
    const auto colon = s.find(':');
    if (colon == std::string::npos) return active(s) == want;
    return animator(s.substr(0, colon))->get_bool(s.substr(colon + 1)) == want;
  }
  std::string box_text() const { return h->text("/Box/Text"); }
  bw::Animator* animator(const std::string& path) const { return h->find(path)->get<bw::Animator>(); }
  int completions() const {
    const auto all = h->design_events();
    return static_cast<int>(std::count(all.begin(), all.end(), "Level_Completed_modethree_1"));
  }

  std::unique_ptr<bw::Harness> h;

 private:
  std::filesystem::path root_;
  double t0_ = 0;
};

}  // namespace brightwood::test
