// Every front-end screen, its dialogs and the pause dialog, played with keys alone: once as a
// keyboard player (Tab, Enter, Escape) and once as a controller player, whose D-pad, A, B and
// Start reach the engine as the window's device layer hands them on (arrows, space, back,
// start). No press touches the screen.
#include <map>

#include "platform/input/input.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood::testing {
namespace {

enum class Device { keyboard, controller };

class KeysOnly : public FrontendFixture, public ::testing::WithParamInterface<Device> {
 protected:
  bw::UiSystem& ui() { return *h->world().facility<bw::UiSystem>(); }
  std::string focused() {
    const bw::Selectable* s = ui().focus_target();
    return s != nullptr ? s->object()->path() : "(nothing)";
  }
  void tap(bw::Key k) {
    h->key(k);
    h->step();
  }
  // The device's press and back.
  void press_key() { tap(GetParam() == Device::keyboard ? bw::Key::enter : bw::Key::space); }
  void back() { tap(bw::Key::back); }

  // Moves the ring onto `path` as the player would: Tab through the screen on a keyboard; on a
  // controller the shortest road of D-pad presses to it (found by trying each direction from
  // each control, moving nothing but the ring), then pressed.
  void reach(const std::string& path) {
    const bw::Object* target = h->find(path);
    ASSERT_NE(target, nullptr) << path;
    // The first key after a press elsewhere only shows the ring.
    if (!ui().focus_ring_shown()) tap(GetParam() == Device::keyboard ? bw::Key::tab : bw::Key::down);
    if (GetParam() == Device::keyboard) {
      for (int i = 0; i < 40 && focused() != path; ++i) tap(bw::Key::tab);
      ASSERT_EQ(focused(), path);
      return;
    }
    for (bw::Key k : road_to(*target)) tap(k);
    ASSERT_EQ(focused(), path) << "the D-pad cannot reach it";
  }
  std::vector<bw::Key> road_to(const bw::Object& target) {
    using Move = bw::UiSystem::Move;
    const std::vector<std::pair<Move, bw::Key>> pad = {
        {Move::up, bw::Key::up}, {Move::down, bw::Key::down}, {Move::left, bw::Key::left}, {Move::right, bw::Key::right}};
    bw::Selectable* start = ui().focus_target();
    std::map<bw::Selectable*, std::vector<bw::Key>> roads{{start, {}}};
    std::vector<bw::Selectable*> queue{start};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (queue[i]->object() == &target) break;
      for (const auto& [move, key] : pad) {
        ui().set_focus_target(queue[i]);
        ui().move_focus(move);
        bw::Selectable* to = ui().focus_target();
        if (roads.count(to) > 0) continue;
        roads[to] = roads[queue[i]];
        roads[to].push_back(key);
        queue.push_back(to);
      }
    }
    ui().set_focus_target(start);
    for (const auto& [s, road] : roads)
      if (s->object() == &target) return road;
    return {};
  }
  void choose(const std::string& path) {
    reach(path);
    if (HasFatalFailure()) return;
    press_key();
    h->step();
  }
  void expect_screen(const std::string& path) { EXPECT_TRUE(h->active(path)) << path << " is not shown"; }
};

TEST_P(KeysOnly, EveryScreenAndDialogOpensAndClosesAndALevelPauses) {
  open_menu();
  ASSERT_TRUE(h->active("/Consent/Dialog"));
  choose("/Consent/Dialog/Panel/Yes");
  EXPECT_FALSE(h->active("/Consent/Dialog"));
  menu_ready();

  // Settings: a quality chosen, then Escape or B closes the dialog.
  choose("/Canvas/MainMenu/Settings");
  expect_screen("/Canvas/SettingsDialog");
  choose("/Canvas/SettingsDialog/Panel/Low");
  choose("/Canvas/SettingsDialog/Panel/TextSize");
  EXPECT_EQ(h->text("/Canvas/SettingsDialog/Panel/TextSize"), "TEXT: LARGE");
  choose("/Canvas/SettingsDialog/Panel/Keys");
  expect_screen("/Canvas/SettingsDialog/KeysPanel");
  back();
  EXPECT_FALSE(h->active("/Canvas/SettingsDialog/KeysPanel"));
  expect_screen("/Canvas/SettingsDialog");
  back();
  EXPECT_FALSE(h->active("/Canvas/SettingsDialog"));
  expect_screen("/Canvas/MainMenu");
  EXPECT_EQ(focused(), "/Canvas/MainMenu/Settings") << "the ring is back on the button that opened the dialog";

  // The dog stage, its hats, then the mode and level screens, each left one step at a time.
  choose("/Canvas/MainMenu/Modes");
  expect_screen("/Canvas/DogSelection");
  choose("/Canvas/DogSelection/DogButtons/Accessories/Hats");
  expect_screen("/Canvas/DogSelection/HatButtons");
  choose("/Canvas/DogSelection/HatButtons/Next");
  back();
  EXPECT_FALSE(h->active("/Canvas/DogSelection/HatButtons"));
  choose("/Canvas/DogSelection/Select");
  expect_screen("/Canvas/ModeSelection");
  choose("/Canvas/ModeSelection/Mode1");
  expect_screen("/Canvas/LevelSelection1");
  back();
  EXPECT_FALSE(h->active("/Canvas/LevelSelection1"));
  expect_screen("/Canvas/MainMenu");
  choose("/Canvas/MainMenu/Modes");
  choose("/Canvas/DogSelection/DogButtons/Accessories/Glasses");
  expect_screen("/Canvas/DogSelection/GlassesButtons");
  back();
  choose("/Canvas/DogSelection/Select");
  choose("/Canvas/ModeSelection/Mode2");
  expect_screen("/Canvas/LevelSelection2");
  back();
  expect_screen("/Canvas/MainMenu");
  choose("/Canvas/MainMenu/Modes");
  choose("/Canvas/DogSelection/Select");
  back();
  EXPECT_FALSE(h->active("/Canvas/ModeSelection"));
  expect_screen("/Canvas/MainMenu");

  // The dress screen and the garage.
  choose("/Canvas/MainMenu/Dress");
  expect_screen("/Canvas/Dress");
  choose("/Canvas/Dress/Default");
  back();
  expect_screen("/Canvas/MainMenu");
  choose("/Canvas/MainMenu/Garage");
  expect_screen("/Canvas/Garage");
  choose("/Canvas/Garage/Right");
  // The garage's way back leads to the first mode's levels, wherever it was opened from.
  back();
  expect_screen("/Canvas/LevelSelection1");
  back();
  expect_screen("/Canvas/MainMenu");

  // Into a level: its objective, then pause (Escape, or a controller's Start) and resume.
  choose("/Canvas/MainMenu/Play");
  expect_screen("/Canvas/LevelSelection3");
  choose(level_button(3, 1));
  ASSERT_TRUE(h->run_until([&] { return h->world().active_scene() == scenes::gameplay; }, 3.0));
  ASSERT_TRUE(h->run_until([&] { return static_cast<bool>(h->can_press("/GameplayCanvas/Objective/OkButton")); }, 4.0));
  press_key();
  h->run(0.3);
  EXPECT_FALSE(h->active("/GameplayCanvas/Objective"));
  tap(GetParam() == Device::keyboard ? bw::Key::back : bw::Key::start);
  expect_screen("/OverlayCanvas/PauseDialog");
  choose("/OverlayCanvas/PauseDialog/Box/ResumeButton");
  EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysOnly, ::testing::Values(Device::keyboard, Device::controller),
                         [](const auto& info) { return info.param == Device::keyboard ? "Keyboard" : "Controller"; });

}  // namespace
}  // namespace brightwood::testing
