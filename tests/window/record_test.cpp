// A play in the window, by the events the window reads (clicks, keys), recorded as a command
// script that replays headless to the same state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/recorder.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/window/game_harness.hpp"
#include "tests/window/window_fixture.hpp"

namespace bw::testing {
namespace {

// What the two runs are compared by: the story must match exactly, the son's position only within
// a small distance.
struct End {
  std::string story;  // the scene, the frame and the journal
  Vec3 son{0};
};

// The frame number is part of the story, so a replay that takes even one frame more or less fails.
// The son's position stays zero if the scene has no son.
End end_of(Harness& h) {
  End e;
  std::ostringstream s;
  s << "scene " << h.world().active_scene() << " frame " << h.world().time().frame << "\n";
  for (const auto& j : journal_entries()) s << j.kind << ": " << j.text << "\n";
  e.story = s.str();
  if (const Object* son = h.find("/Actors/Son")) e.son = son->position();
  return e;
}

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window_ = open_test_window(640, 360, why);
    if (!window_) GTEST_SKIP() << why;
    // The journal outlives a harness, so entries from an earlier run would otherwise end up in
    // this one's story.
    clear_journal();
    h_ = game_harness(window_);
    // Attached before the game starts, so the script covers the play from its first frame.
    recorder_ = std::make_unique<Recorder>(h_->world(), h_->frame_time());
    ASSERT_TRUE(h_->start(0));
  }
  void TearDown() override {
    // The recorder was built on the harness's world, so it goes first. Both may already be null
    // here, which reset allows.
    recorder_.reset();
    h_.reset();
  }

  void push_key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  // A left click at the control's centre on screen, down and up a frame apart, as a mouse does.
  void click(const std::string& path) {
    // Waits until the control can be pressed, since loading screens and dialogs may still be in
    // the way.
    ASSERT_TRUE(h_->run_until([&] { return static_cast<bool>(h_->can_press(path)); }, 15)) << h_->can_press(path).message;
    const auto* rt = h_->find(path)->get<RectTransform>();
    // Mouse events carry window positions, so the centre is converted from canvas units first.
    const Vec2 at = rt->canvas()->canvas_to_screen(rt->canvas_rect().center());
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
      SDL_PushEvent(&e);
      h_->step();
    }
  }
  // The release takes a step of its own, so holding for 80 frames advances the game by 81.
  void hold(SDL_Scancode code, int frames) {
    push_key(SDL_KEYDOWN, code);
    h_->step(frames);
    push_key(SDL_KEYUP, code);
    h_->step();
  }

  // Members are destroyed in reverse order: the recorder, then the harness, then the window.
  std::shared_ptr<WindowModule> window_;
  std::unique_ptr<Harness> h_;
  std::unique_ptr<Recorder> recorder_;
};

TEST_F(RecordTest, APlayInTheWindowReplaysHeadlessToTheSameState) {
  click("/Consent/Dialog/Panel/Yes");
  click("/Canvas/MainMenu/Play");
  click("/Canvas/LevelSelection3/Levels/Level1");
  click("/GameplayCanvas/Objective/OkButton");
  ASSERT_TRUE(h_->run_until([&] { return h_->active("/ControlsCanvas/GP_3/ThirdPersonControls/Joystick"); }, 10));
  const Vec3 start = h_->find("/Actors/Son")->position();
  hold(SDL_SCANCODE_W, 80);
  hold(SDL_SCANCODE_D, 25);
  hold(SDL_SCANCODE_ESCAPE, 2);
  click("/OverlayCanvas/PauseDialog/Box/ResumeButton");
  hold(SDL_SCANCODE_S, 40);
  h_->step(30);
  const End played = end_of(*h_);
  // Without real movement the position check at the end would pass even if the replay ignored the
  // keys.
  ASSERT_GT(glm::length(played.son - start), 1.0f) << "the son did not walk";
  const std::string script = recorder_->script();
  // Clicks are recorded as presses on a control's path and keys as game input, so the script needs
  // no window or pixel positions.
  EXPECT_NE(script.find("press /OverlayCanvas/PauseDialog/Box/ResumeButton"), std::string::npos) << script;
  EXPECT_NE(script.find("key back"), std::string::npos) << script;
  EXPECT_NE(script.find("axis Vertical 1"), std::string::npos) << script;
  recorder_.reset();
  h_.reset();

  // The second game runs in the same process, so the first is torn down and the shared state and
  // journal are cleared before it starts.
  brightwood::reset_process_state();
  clear_journal();
  // Built from the game's modules alone, with no window module added.
  Harness replay(brightwood::game_modules());
  ASSERT_TRUE(replay.start(0));
  const ScriptResult r = run_script(replay, script);
  ASSERT_TRUE(r.ok) << r.message << "\n" << script;
  const End replayed = end_of(replay);
  EXPECT_EQ(replayed.story, played.story) << script;
  EXPECT_LT(glm::length(replayed.son - played.son), 0.01f) << script;
}

}  // namespace
}  // namespace bw::testing
