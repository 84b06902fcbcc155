// The way-out check on a level in play and on a level-end panel, each with a dead end planted as
// the game could make one: a panel over the pause dialog, a control that refuses presses, a fade
// left on, a back key nobody hears.
#include "platform/harness/way_out.hpp"

#include <functional>

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/way_out.hpp"
#include "platform/harness/harness_script.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

struct Case {
  const char* name;
  bool level_end;                           // at the level-complete panel, else in play
  std::function<void(bw::Harness&)> plant;  // the dead end, or nothing
  const char* found;                        // a piece of the check's message; "" when it holds
};

class WayOutCheck : public testing::FrontendFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void play_level() {
    open_usable_menu();
    const auto r = bw::run_script(*h, R"(press /Canvas/MainMenu/Play
press /Canvas/LevelSelection3/Levels/Level1
wait-for /GameplayCanvas/Objective/OkButton
press /GameplayCanvas/Objective/OkButton
wait-for /ControlsCanvas/GP_3/ThirdPersonControls/Joystick
)");
    ASSERT_TRUE(r.ok) << r.message;
  }
};

bw::Image* image(bw::Harness& h, const std::string& path) { return h.find(path)->get<bw::Image>(); }

const Case cases[] = {
    {"InPlayWithAWayOut", false, nullptr, ""},
    {"APanelOverThePauseDialog", false,
     [](bw::Harness& h) {
       // The objective panel on a canvas above the pause dialog's layer, as a mini-game's once was.
       h.find("/GameplayCanvas")->get<bw::Canvas>()->sort_order = 50;
       h.find("/GameplayCanvas/Objective")->set_active(true);
     },
     "paused, /OverlayCanvas/PauseDialog/Box/ResumeButton is covered by /GameplayCanvas/Objective"},
    {"HomeRefusesPresses", false,
     [](bw::Harness& h) { h.find("/OverlayCanvas/PauseDialog/Box/HomeButton")->get<bw::Button>()->interactable = false; },
     "paused, /OverlayCanvas/PauseDialog/Box/HomeButton refuses the press"},
    {"TheBackKeyUnheard", false,
     [](bw::Harness& h) { h.find("/GameplayController")->get<Gameplay_Script_Handler>()->set_enabled(false); },
     "the back key does not open /OverlayCanvas/PauseDialog"},
    {"LevelEndWithAWayOut", true, nullptr, ""},
    {"AFadeLeftOverTheLevelEnd", true,
     [](bw::Harness& h) {
       // Black on a layer above the level-end panels, as the fade once was.
       h.find("/OverlayCanvas/FadeToBlack")->set_active(true);
       h.find("/OverlayCanvas/FadeToBlack")->get<bw::Canvas>()->sort_order = 25;
       image(h, "/OverlayCanvas/FadeToBlack")->color = bw::Color{0, 0, 0, 1};
     },
     "/LevelEndCanvas/LevelComplete is hidden under /OverlayCanvas/FadeToBlack"},
    {"AHalfFadeIsNotOpaque", true,
     [](bw::Harness& h) {
       h.find("/OverlayCanvas/FadeToBlack")->set_active(true);
       image(h, "/OverlayCanvas/FadeToBlack")->color = bw::Color{0, 0, 0, 0.5f};
     },
     ""},
    {"NextRefusesPresses", true,
     [](bw::Harness& h) { h.find("/LevelEndCanvas/LevelComplete/NextButton")->get<bw::Button>()->interactable = false; },
     "/LevelEndCanvas/LevelComplete/NextButton refuses the press"},
};

TEST_P(WayOutCheck, FindsThePlantedDeadEnd) {
  const Case& c = GetParam();
  play_level();
  if (c.level_end) {
    const auto r =
        bw::run_script(*h, "call /GameplayController level_complete_dailoug 0\nwait-for /LevelEndCanvas/LevelComplete 3\n");
    ASSERT_TRUE(r.ok) << r.message;
  }
  if (c.plant) c.plant(*h);
  EXPECT_EQ(bw::level_in_play(*h, way_out_rules()), !c.level_end);
  const std::string found = bw::check_way_out(*h, way_out_rules());
  if (*c.found == '\0') {
    EXPECT_EQ(found, "");
    // The probe resumed: the level goes on, unpaused.
    if (!c.level_end) {
      EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog"));
      h->run(1);
      EXPECT_EQ(h->world().time().time_scale, 1.0);
    }
  } else {
    EXPECT_NE(found.find(c.found), std::string::npos) << found;
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, WayOutCheck, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brightwood
