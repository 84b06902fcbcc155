// Quit where a desktop player looks for it: on the main menu at once, in a level behind a
// confirmation whose way back returns to the pause dialog.
#include "platform/services/device.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood::testing {
namespace {

class QuitTest : public FrontendFixture {
 protected:
  bool quitting() { return h->world().facility<bw::Device>()->quit_requested(); }
};

TEST_F(QuitTest, TheMainMenusQuitEndsTheProgramAndKeepsWhatWasStored) {
  open_usable_menu({}, persistent());
  press("/Canvas/MainMenu/Quit");
  EXPECT_TRUE(quitting());
  h->engine().shutdown();
  // The consent answer of this run is there on the next start.
  open_menu({}, persistent());
  EXPECT_FALSE(h->active("/Consent/Dialog"));
}

TEST_F(QuitTest, InALevelQuitAsksFirstAndItsWayBackReturnsToThePause) {
  open_usable_menu();
  press("/Canvas/MainMenu/Play");
  press(level_button(3, 1));
  ASSERT_TRUE(h->run_until([&] { return static_cast<bool>(h->can_press("/GameplayCanvas/Objective/OkButton")); }, 6.0));
  press("/GameplayCanvas/Objective/OkButton");
  h->run(0.3);
  h->key_back();
  h->step();
  ASSERT_TRUE(h->active("/OverlayCanvas/PauseDialog"));

  press("/OverlayCanvas/PauseDialog/Box/QuitButton");
  EXPECT_FALSE(quitting());
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog/QuitConfirm"));
  EXPECT_FALSE(h->can_press("/OverlayCanvas/PauseDialog/Box/ResumeButton")) << "the question covers the pause";
  h->key_back();
  h->step();
  EXPECT_FALSE(h->active("/OverlayCanvas/PauseDialog/QuitConfirm"));
  EXPECT_TRUE(h->active("/OverlayCanvas/PauseDialog")) << "one step back: still paused";
  EXPECT_FALSE(quitting());

  press("/OverlayCanvas/PauseDialog/Box/QuitButton");
  press("/OverlayCanvas/PauseDialog/QuitConfirm/Box/QuitButton");
  EXPECT_TRUE(quitting());
}

}  // namespace
}  // namespace brightwood::testing
