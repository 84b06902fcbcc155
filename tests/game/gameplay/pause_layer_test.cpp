// The pause button and the pause dialog lie above every panel a level, a mini-game or a cutscene
// shows, whatever sort order the panel's canvas was given: with each panel up, the pause button
// is reached, the back key opens the pause dialog whose buttons are reached and which takes the
// presses meant for the panel, and the back key resumes.
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

const std::string pause_button = "/GameplayCanvas/GP_1/PauseButton";
const std::string pause_dialog = "/OverlayCanvas/PauseDialog";

bool within(const bw::Object* o, const bw::Object* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

struct PauseAbovePanels : GameplayFixture {
  // Every object under `holder` that carries a canvas of its own.
  std::vector<bw::Ref<bw::Object>> panels(const bw::Object* holder) {
    std::vector<bw::Ref<bw::Object>> out;
    for (bw::Canvas* c : h->world().find_behaviours<bw::Canvas>(true))
      if (holder != nullptr && within(c->object(), holder)) out.emplace_back(c->object());
    return out;
  }

  // Shows `panel` with whatever above it was hidden, as the level would; returns what it switched on.
  std::vector<bw::Ref<bw::Object>> show(bw::Object& panel) {
    std::vector<bw::Ref<bw::Object>> on;
    for (bw::Object* o = &panel; o != nullptr; o = o->parent())
      if (!o->active_self()) on.emplace_back(o);
    for (auto it = on.rbegin(); it != on.rend(); ++it) (*it)->set_active(true);
    return on;
  }

  void check_pause_over(const std::string& what) {
    SCOPED_TRACE(what);
    // A scene the panel starts may hide the button; where it shows, it must be reached.
    h->find("/GameplayCanvas/GP_1")->set_active(true);
    const bw::PressResult button = h->can_press(pause_button);
    EXPECT_TRUE(button) << button.message;
    h->key_back();
    h->step();
    ASSERT_TRUE(h->active(pause_dialog));
    for (const char* b : {"ResumeButton", "RestartButton", "HomeButton"}) {
      const bw::PressResult r = h->can_press(pause_dialog + "/Box/" + b);
      EXPECT_TRUE(r) << r.message;
    }
    // The panel beneath takes nothing: a press anywhere lands on the pause dialog.
    auto* ui = h->world().facility<bw::UiSystem>();
    for (const bw::Vec2 at : {bw::Vec2(640, 360), bw::Vec2(200, 600), bw::Vec2(1100, 150)}) {
      const bw::Object* lands = ui->hit_object_screen(at);
      EXPECT_TRUE(within(lands, h->find(pause_dialog)))
          << "a press at (" << at.x << ", " << at.y << ") lands on " << (lands != nullptr ? lands->path() : "nothing");
    }
    h->key_back();
    h->step();
    EXPECT_FALSE(h->active(pause_dialog));
    EXPECT_EQ(time_scale(), 1.0);
  }
};

TEST_F(PauseAbovePanels, EveryPanelOfEveryLevelAndTheSharedMiniGamesAndCutscenes) {
  const int levels[] = {0, 10, 10, 5};
  for (int mode = 1; mode <= 3; ++mode)
    for (int level = 1; level <= levels[mode]; ++level) {
      SCOPED_TRACE(level_path(mode, level));
      fresh();
      h->prefs().set_int(Keys::firstscene, 1);
      play(mode, level);
      begin_play();
      const std::string path = level_path(mode, level);
      auto all = panels(h->find(path));
      // The scene's own mini-games and cutscene boxes, once.
      if (mode == 1 && level == 1)
        for (const char* shared : {"/MiniGames", "/CutsceneCanvas", "/CutsceneDemo"}) {
          auto more = panels(h->find(shared));
          all.insert(all.end(), more.begin(), more.end());
        }
      for (const auto& p : all) {
        if (!p || !h->active(path)) break;  // a panel that ended the level ends the round
        const auto shown = show(*p);
        h->step();
        check_pause_over(p->path());
        for (const auto& o : shown)
          if (o) o->set_active(false);
      }
    }
}

}  // namespace
}  // namespace brightwood::test
