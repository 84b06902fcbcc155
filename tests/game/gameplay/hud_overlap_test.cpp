// What the player must read or press during play stays uncovered at the window sizes players
// use: nothing drawn later (a banner, a box, a level's hint, a mini-game's chip) lies over it.
#include <functional>

#include "game/levels/level_model1.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

bool within(const bw::Object* o, const bw::Object* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Screen rectangle of a drawn item (pixels, y down).
bw::Rect on_screen(const bw::UiDrawItem& i) {
  const bw::Vec2 a = i.canvas->canvas_to_screen(i.rect.min), b = i.canvas->canvas_to_screen(i.rect.max());
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

bool overlap(const bw::Rect& a, const bw::Rect& b) {
  const float m = 1.0f;  // touching edges do not cover
  return a.min.x < b.max().x - m && b.min.x < a.max().x - m && a.min.y < b.max().y - m && b.min.y < a.max().y - m;
}

struct HudOverlap : GameplayFixture {
  // Every visible thing drawn after `watched` that lies over it, at the current window size.
  std::vector<std::string> covering(const std::string& watched) {
    std::vector<std::string> out;
    const bw::Object* w = h->find(watched);
    if (w == nullptr || !w->active_in_hierarchy()) return {watched + " is not shown"};
    auto* ui = h->world().facility<bw::UiSystem>();
    const bw::Vec2 screen = ui->screen_size().value_or(bw::Vec2(1280, 720));
    const auto items = ui->draw_list();
    std::vector<bw::Rect> mine;
    bool seen = false;
    for (const auto& i : items) {
      const bw::Object* o = i.graphic->object();
      if (within(o, w)) {
        seen = true;
        mine.push_back(on_screen(i));
        continue;
      }
      if (!seen || i.alpha < 0.3f || within(w, o)) continue;
      if (const auto* t = dynamic_cast<const bw::Text*>(i.graphic); t != nullptr && t->text.empty()) continue;
      const bw::Rect r = on_screen(i);
      // A backdrop over the whole window is a dialog that holds the game (the objective's OK).
      if (r.size.x * r.size.y >= 0.9f * screen.x * screen.y) continue;
      for (const bw::Rect& m : mine)
        if (overlap(r, m)) {
          out.push_back(o->path());
          break;
        }
    }
    return out;
  }

  Gameplay_Script_Handler& controller() { return *gsh(); }
  void run(double seconds) { h->run(seconds); }
  bw::Object* level_object(int mode, int level) { return h->find(level_path(mode, level)); }
  void show(const std::string& path) {
    for (bw::Object* o = h->find(path); o != nullptr; o = o->parent()) o->set_active(true);
  }
};

TEST_F(HudOverlap, NothingLiesOverWhatThePlayerMustReadOrPress) {
  struct Case {
    const char* what;
    int mode, level;
    std::function<void(HudOverlap&)> arrange;
    std::vector<std::string> watched;
  };
  const std::string hud = "/GameplayCanvas/GP_2";
  const std::string pause = "/GameplayCanvas/GP_1/PauseButton";
  const std::string dog = "/ControlsCanvas/GP_3/DogButtons";
  const Case cases[] = {
      {"the praise banner beside a task",
       1,
       2,
       [](HudOverlap& t) {
         // The next task slides in as the praise shows, as when a task is done.
         t.level_object(1, 2)->get<level_model1>()->ShowTask();
         t.run(1.2);
         t.controller().Show_Slogn();
       },
       {level_path(1, 2) + "/HUD/TaskBanner", pause, hud + "/CoinBar"}},
      {"the hit count beside the pause button and the task list",
       2,
       3,
       [](HudOverlap& t) {
         t.controller().Show_Total_collisions(3, 30, "Boxes");
         t.show("/GameplayCanvas/TotalCountObject");
       },
       {pause, "/GameplayCanvas/HitCount", "/GameplayCanvas/TotalCountObject", level_path(2, 3) + "/TaskCanvas/ObjectiveList",
        dog + "/Attack"}},
      {"the ball game's hint beside the pause button",
       2,
       10,
       [](HudOverlap& t) { t.show(level_path(2, 10) + "/BallGame/UI/Hint"); },
       {level_path(2, 10) + "/BallGame/UI/Hint", pause}},
      {"the bark button beside the walking controls and the frighten bar",
       2,
       2,
       [](HudOverlap& t) {
         t.show(level_path(2, 2) + "/HUD/FrightenBar");
         t.show(level_path(2, 2) + "/HUD/BarkPrompt");
       },
       {"/ControlsCanvas/GP_3/ThirdPersonControls/Joystick", dog + "/Bark", level_path(2, 2) + "/HUD/FrightenBar",
        level_path(2, 2) + "/HUD/BarkPrompt", pause}},
      {"the jump button of the agility course", 2, 8, [](HudOverlap&) {}, {dog + "/Jump", pause}},
      {"the bath's chip of what is in hand, with the choice open",
       1,
       5,
       [](HudOverlap& t) {
         t.show(level_path(1, 5) + "/Bath/Hand/InSoap");
         t.show(level_path(1, 5) + "/Bath/Dialog");
       },
       {hud + "/CoinBar", hud + "/LevelCoinBar", level_path(1, 5) + "/HUD/TaskBanner", pause,
        level_path(1, 5) + "/Bath/Hand/InSoap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    play(c.mode, c.level);
    begin_play();
    // Past the level's opening scene, when the controls are the player's.
    EXPECT_TRUE(h->run_until([&] { return h->active("/ControlsCanvas/GP_3/ThirdPersonControls/Joystick"); }, 40));
    if (h->active("/GameplayCanvas/Objective")) {
      ASSERT_TRUE(press("/GameplayCanvas/Objective/OkButton"));
      h->run(2.5);
    }
    c.arrange(*this);
    h->step();
    auto* ui = h->world().facility<bw::UiSystem>();
    for (const bw::Vec2 size : {bw::Vec2(1280, 720), bw::Vec2(1024, 768), bw::Vec2(800, 600), bw::Vec2(1920, 1080)}) {
      ui->set_screen_size(size);
      for (const std::string& w : c.watched) {
        const auto over = covering(w);
        EXPECT_TRUE(over.empty()) << w << " at " << size.x << "x" << size.y << " is covered by " << over.front();
      }
    }
    ui->clear_screen_size();
  }
}

// An inset view (the father's morning, a replay of the ball) sits in a corner of the window; the
// pause button beside it stays clear at every window size.
TEST_F(HudOverlap, NoInsetViewReachesThePauseButton) {
  play(1, 1);
  h->step();
  const bw::Object* pause = h->find("/GameplayCanvas/GP_1/PauseButton");
  ASSERT_NE(pause, nullptr);
  auto* ui = h->world().facility<bw::UiSystem>();
  const auto* canvas = h->find("/GameplayCanvas")->get<bw::Canvas>();
  int insets = 0;
  for (const bw::Camera* cam : h->world().find_behaviours<bw::Camera>(true)) {
    if (!cam->is_inset()) continue;
    ++insets;
    for (const bw::Vec2 size : {bw::Vec2(1280, 720), bw::Vec2(1024, 768), bw::Vec2(800, 600), bw::Vec2(1920, 1080)}) {
      ui->set_screen_size(size);
      const bw::Rect r = pause->get<bw::RectTransform>()->canvas_rect();
      const bw::Vec2 a = canvas->canvas_to_screen(r.min), b = canvas->canvas_to_screen(r.max());
      const bw::Rect button{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
      // The viewport is in fractions of the window from its lower left corner.
      const bw::Vec4 v = cam->viewport;
      const bw::Rect inset{{v.x * size.x, (1 - v.y - v.w) * size.y}, {v.z * size.x, v.w * size.y}};
      EXPECT_FALSE(overlap(inset, button)) << cam->object()->path() << " at " << size.x << "x" << size.y;
    }
  }
  ui->clear_screen_size();
  EXPECT_GT(insets, 3);
}

}  // namespace
}  // namespace brightwood::test
