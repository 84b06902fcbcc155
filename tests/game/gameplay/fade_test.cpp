// The full-screen fade to black: it runs in real time and always ends, whoever started it and
// however the level goes on meanwhile, and nothing opaque lies over a level-end panel.
#include <functional>

#include "platform/scene/contact.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

const std::string fade = "/OverlayCanvas/FadeToBlack";

bool within(const bw::Object* o, const bw::Object* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

struct Fade : GameplayFixture {
  // The first thing drawn over the shown level-end panel's centre at half opacity or more, if any.
  std::string opaque_over_level_end() {
    for (const char* p : {"/LevelEndCanvas/LevelComplete", "/LevelEndCanvas/LevelFailed"}) {
      const bw::Object* panel = h->find(p);
      if (panel == nullptr || !panel->active_in_hierarchy()) continue;
      const auto items = h->world().facility<bw::UiSystem>()->draw_list();
      const bw::Vec2 centre = panel->get<bw::RectTransform>()->canvas_rect().center();
      bool seen = false;
      for (const auto& i : items) {
        if (within(i.graphic->object(), panel)) {
          seen = true;
          continue;
        }
        if (seen && i.alpha >= 0.5f && i.rect.contains(centre)) return i.graphic->object()->path();
      }
    }
    return {};
  }
};

TEST_F(Fade, EndsInRealTimeAndNeverCoversALevelEndPanel) {
  struct Case {
    const char* what;
    std::function<void(Gameplay_Script_Handler&)> then;  // right after the fade starts
  };
  const Case cases[] = {
      {"the level fails at once (the quiz's second wrong answer)", [](Gameplay_Script_Handler& g) { g.level_fail_dailoug(); }},
      {"the level completes three seconds on (the quiz won)", [](Gameplay_Script_Handler& g) { g.level_complete_dailoug(3); }},
      {"the player pauses", [](Gameplay_Script_Handler& g) { g.pause_game_play(); }},
      {"nothing else happens", [](Gameplay_Script_Handler&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    play(1, 8);
    begin_play();
    gsh()->fade_to_black();
    c.then(*gsh());
    h->step();
    EXPECT_TRUE(h->active(fade));
    const double start = h->world().time().unscaled_time;
    while (h->active(fade) && h->world().time().unscaled_time - start < 6) {
      const std::string over = opaque_over_level_end();
      ASSERT_TRUE(over.empty()) << over << " lies over the level-end panel";
      h->step();
    }
    EXPECT_FALSE(h->active(fade)) << "still black after 6 s";
    EXPECT_GT(h->world().time().unscaled_time - start, 3.5) << "a fade lasts about four seconds";
  }
}

// The car's door zone starts the fade as Dad gets in; the fade is the controller's, so it ends
// even when the zone is gone at once.
TEST_F(Fade, StartedByAZoneThatGoesAtOnceStillEnds) {
  h->prefs().set_int(Keys::firstscene, 1);
  play(1, 6);
  begin_play();
  const std::string door = level_path(1, 6) + "/CarDoor";
  h->find(door)->set_active(true);
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, door, "/Actors/Father"));
  ASSERT_TRUE(h->active(fade));
  h->find(door)->set_active(false);
  h->run(4.5);
  EXPECT_FALSE(h->active(fade));
}

}  // namespace
}  // namespace brightwood::test
