/*
 * Builds a complete gameplay scene as JSON text, writes it to a scratch folder of the running test
 * and loads it into the harness world. A test calls load, which fails on load errors, or try_load,
 * which hands them back for inspection. Both first store the played mode and the selected level,
 * then put the test's level body, extra roots and templates into the fixed scene. The helpers
 * below then look up objects by path, send trigger contacts and read the screens. The templates
 * and the scene edit are shared state that must be set before loading.
 */
#pragma once
// A small gameplay scene for the level behaviours: the controller with its screens, the town
// areas, the actors and one level (child 1 of the played mode's parent), written from inline
// JSON into a scratch data folder and loaded into a harness.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene_file.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {

class LevelsFixture : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    // The folder is named after the suite and the test, so different tests do not write to the
    // same scene.json. Parameterized names contain slashes, which would otherwise turn into nested
    // folders.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() / ("bw_levels_" + name);
    // Clears what a run that stopped before TearDown may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // `level_body` is the level object's JSON without its name: {"components": [...], "children": [...]}
  // pieces (child 0 the car spawn, child 1 the character spawn). `extra` adds scene roots (",{...}").
  void load(int mode, const std::string& level_body, const std::string& extra = "", int level_mode1 = 1) {
    // The errors are all reported before the assertion stops. ASSERT returns from load only, so
    // the calling test carries on after a failed load.
    const auto errors = try_load(mode, level_body, extra, level_mode1);
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    ASSERT_TRUE(errors.empty());
    ASSERT_NE(gsh(), nullptr);
  }

  // Writes the scene to scene.json and loads it; the load's errors.
  std::vector<bw::LoadContext::Error> try_load(int mode, const std::string& level_body, const std::string& extra = "",
                                               int level_mode1 = 1) {
    // The mode and the selected level are stored before the scene is loaded, so behaviours that
    // wake during the load already find them. Modes 2 and 3 always play level 1; level_mode1
    // counts in mode 1 only.
    set_mode(mode);
    h->prefs().set_int(Keys::Selected_level_mode(mode), mode == 1 ? level_mode1 : 1);
    std::string levels;
    // Each mode's parent gets a Level0, but only the played mode gets the level under test.
    for (int m = 1; m <= 3; ++m) {
      levels += std::string(m > 1 ? "," : "") + R"({"name": "Mode)" + std::to_string(m) + R"(", "children": [{"name": "Level0"})";
      if (m == mode) {
        // Inactive siblings fill the places before the tested level so that its child index equals
        // the selected number. For level 5 in mode 1 the children are Level0, Level1 to Level4 and
        // then Level at index 5. In modes 2 and 3 nothing is added and it sits at index 1.
        for (int l = 1; l < (mode == 1 ? level_mode1 : 1); ++l)
          levels += R"(, {"name": "Level)" + std::to_string(l) + R"(", "active": false})";
        // The body's own braces close the level object.
        levels += R"(, {"name": "Level", "active": false, )" + level_body.substr(level_body.find('{') + 1);
      }
      levels += "]}";
    }
    // The order of the roots matters to tests that compare JSON pointers: the controller is object
    // 0 and Levels is object 5. New roots belong after Levels, where `extra` puts them.
    const std::string scene = R"J({"templates": )J" + templates + R"J(, "objects": [
      {"name": "GSH", "components": [{"type": "Gameplay_Script_Handler",
        "totalLevels_Parent_mode1": "/Levels/Mode1", "totalLevels_Parent_mode2": "/Levels/Mode2",
        "totalLevels_Parent_mode3": "/Levels/Mode3",
        "Park": "/Town/Park", "House": "/Town/House", "Market": "/Town/Market", "Hospital": "/Town/Hospital",
        "Traffic": "/Town/Traffic", "Petshop": "/Town/Petshop",
        "Run_trigger": "/Town/Run1", "Run_trigger2": "/Town/Run2", "Total_count_Object": "/UI/HitCount",
        "Dogbuttons_anims": "/UI/DogButtons", "Tasks_Panel": "/UI/Tasks", "Skip_canvas": "/UI/Skip",
        "Canvas": "/UI/Play", "Canvas_CF": "/UI/PlayCF",
        "imageParent": "/UI/Ring", "imageFiller": "/UI/Ring/Fill",
        "objective_dailoug": "/UI/Objective", "secObjective_dailoug": "/UI/Secondary",
        "gp_1": "/UI/GP1", "gp_2": "/UI/GP2", "gp_3": "/UI/GP3",
        "level_complete": "/UI/Complete", "level_fail": "/UI/Failed", "fadeToBlack": "/UI/Fade",
        "thirdPersonPlayer_Mother": "/Actors/Mother", "thirdPersonPlayer_father": "/Actors/Father",
        "thirdPersonPlayer_Son": "/Actors/Son", "thirdPersonPlayerCam": "/Actors/Cam",
        "thirdPersonControl": "/UI/Walk", "vehicleControls": "/UI/Drive", "vehicleCam": "/Actors/CarCam",
        "playerCar": "/PlayerCar", "TP_Dog_control": ["/Actors/Dog"], "Dog_cam": "/Actors/DogCam"}]},
      {"name": "Town", "children": [{"name": "Park", "active": false}, {"name": "House", "active": false},
        {"name": "Market", "active": false}, {"name": "Hospital", "active": false},
        {"name": "Traffic", "active": false}, {"name": "Petshop", "active": false},
        {"name": "Run1", "components": [{"type": "BoxCollider", "is_trigger": true}]},
        {"name": "Run2", "components": [{"type": "BoxCollider", "is_trigger": true}]}]},
      {"name": "UI", "children": [
        {"name": "HitCount", "active": false}, {"name": "DogButtons", "active": false},
        {"name": "Tasks", "active": false}, {"name": "Skip"},
        {"name": "Play", "components": [{"type": "CanvasGroup"}]}, {"name": "PlayCF", "components": [{"type": "CanvasGroup"}]},
        {"name": "Ring", "active": false, "components": [{"type": "Image"}],
         "children": [{"name": "Fill", "components": [{"type": "Image", "fill_method": "radial360", "fill_amount": 0}]}]},
        {"name": "Objective", "active": false, "children": [{"name": "Title"},
          {"name": "Box", "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
        {"name": "Secondary", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
        {"name": "GP1"}, {"name": "GP2"}, {"name": "GP3"},
        {"name": "Complete", "active": false}, {"name": "Failed", "active": false}, {"name": "Fade", "active": false},
        {"name": "Walk", "active": false}, {"name": "Drive", "active": false}]},
      {"name": "Actors", "children": [{"name": "Mother", "active": false}, {"name": "Father", "active": false},
        {"name": "Son", "active": false}, {"name": "Cam", "active": false}, {"name": "CarCam", "active": false},
        {"name": "Dog", "active": false}, {"name": "DogCam", "active": false}]},
      {"name": "PlayerCar", "active": false, "components": [{"type": "Rigidbody", "use_gravity": false},
        {"type": "CarController", "canControl": false}],
       "children": [{"name": "Body"}, {"name": "Bumper"}]},
      {"name": "Levels", "children": [)J" +
                              levels + "]}" + extra + "]}";
    std::string text = scene;
    // The edit sees the finished text, with level, extras and templates already in it, so it can
    // change or break any part of the scene.
    if (edit_scene) edit_scene(text);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(dir / "scene.json") << text;
    return bw::load_scene_file(h->world(), dir, "scene.json");
  }

  // Follows the mode flags at the moment of the call, so use it after loading. When neither of the
  // first two flags is set, the answer is mode 3.
  static std::string level_path() {
    return "/Levels/Mode" + std::to_string(GameConstants::Mode1 ? 1 : GameConstants::Mode2 ? 2 : 3) + "/Level";
  }
  // A missing object is recorded as a failure but null is still returned, so a caller that
  // dereferences the result depends on the path being right. Use h->find where absence is a valid
  // outcome.
  bw::Object* obj(const std::string& path) const {
    bw::Object* o = h->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Returns null when the object is missing, after obj has recorded the failure.
  template <typename T>
  T* get(const std::string& path) const {
    bw::Object* o = obj(path);
    return o != nullptr ? o->get<T>() : nullptr;
  }
  bool completed() const { return h->active("/UI/Complete"); }
  bool failed() const { return h->active("/UI/Failed"); }
  std::string secondary() const { return h->text("/UI/Secondary/Text"); }
  // The receiver is the object with the trigger and `other` is the one that touches it. The
  // contact is delivered directly, so nobody has to be moved into the volume.
  bool enter(const std::string& receiver, const std::string& other) {
    return h->trigger(bw::ContactPhase::trigger_enter, receiver, other);
  }
  bool leave(const std::string& receiver, const std::string& other) {
    return h->trigger(bw::ContactPhase::trigger_exit, receiver, other);
  }
  // A "Player"-tagged walker to send into volumes.
  void add_player(const std::string& name = "Walker", const std::string& tag = "Player") {
    h->world().create(name)->set_tag(tag);
  }
  // Frames until `done`, or -1 after `max_frames`.
  int frames_until(const std::function<bool()>& done, int max_frames) {
    // The condition is tested before each step, so one that already holds gives 0. With max_frames
    // 2 it is tested at frames 0, 1 and 2.
    for (int f = 0; f <= max_frames; ++f) {
      if (done()) return f;
      h->step();
    }
    return -1;
  }

  std::filesystem::path dir;
  // Pasted into the scene as it stands, so it must be a valid JSON object.
  std::string templates = "{}";                  // the scene's "templates" object
  // Stays in force for later loads in the same test until it is replaced.
  std::function<void(std::string&)> edit_scene;  // changes the scene text before it is written
};

}  // namespace brightwood::test
