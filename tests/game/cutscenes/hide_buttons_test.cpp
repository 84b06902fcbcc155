// While a cutscene plays the gameplay buttons stay hidden, and they come back as the game left
// them once it ends.
#include "game/cutscenes/HideGameplayButtons.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

const char* const groups[] = {"/GameplayCanvas/GP_1", "/GameplayCanvas/GP_2", "/ControlsCanvas/GP_3"};

class HideButtonsTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
  }
  // Which of the three button groups show, as "110" for the first two.
  std::string shown() const {
    std::string s;
    for (const char* g : groups) s += h->active(g) ? '1' : '0';
    return s;
  }
  // A cutscene of its own, switched on.
  bw::Object* cutscene(const char* name) {
    bw::Object* o = h->world().create(name);
    o->set_active(false);
    o->add<HideGameplayButtons>();
    o->set_active(true);
    return o;
  }
};

// The first level's intro waits under the objective dialog and starts on its OK, so the player
// sees it from its first line; the OK's reveal of the buttons two seconds later waits for it.
TEST_F(HideButtonsTest, AnIntroKeepsTheButtonsHiddenUntilItEnds) {
  play(2, 1);
  past_loading();
  h->run(3);
  EXPECT_FALSE(h->active("/Levels/Mode2/Level1/Intro")) << "the intro waits for the objective's OK";
  ASSERT_TRUE(press("/GameplayCanvas/Objective/OkButton"));
  h->step();
  ASSERT_TRUE(h->active("/Levels/Mode2/Level1/Intro"));
  const auto* line = h->find("/Levels/Mode2/Level1/Intro/Box/DialogueBox/Text")->get<bw::Text>();
  EXPECT_LT(line->text.size(), 3u) << "it begins at its first letters: " << line->text;
  EXPECT_EQ(shown(), "000");
  h->run(2.5);
  EXPECT_EQ(shown(), "000") << "the OK's reveal waits for the intro";
  EXPECT_FALSE(h->active("/ControlsCanvas/GP_3/DogButtons"));

  ASSERT_TRUE(h->run_until([&] { return !h->active("/Levels/Mode2/Level1/Intro"); }, 10.0));
  h->step();
  EXPECT_EQ(shown(), "111");
  EXPECT_TRUE(h->active("/ControlsCanvas/GP_3/DogButtons"));
  EXPECT_TRUE(h->active("/ControlsCanvas/GP_3/ThirdPersonControls/Joystick"));
}

TEST_F(HideButtonsTest, HoldsNestAndWhatHappensMeanwhileTakesEffectAfterTheLast) {
  play_stage(2, 5);
  begin_play();
  h->run(2.5);
  ASSERT_EQ(shown(), "111");

  bw::Object* first = cutscene("First");
  bw::Object* second = cutscene("Second");
  EXPECT_EQ(shown(), "000");
  // A pause and resume while held: the resume's groups wait too.
  gsh()->pause_game_play();
  gsh()->resume_game_play();
  EXPECT_EQ(shown(), "000");
  first->set_active(false);
  EXPECT_EQ(shown(), "000") << "the second cutscene still plays";
  second->set_active(false);
  EXPECT_EQ(shown(), "111");

  // Hidden by the game during a hold (a finish zone's end of play): hidden after it too.
  bw::Object* third = cutscene("Third");
  gsh()->hide_all_game_play_buttons();
  third->set_active(false);
  EXPECT_EQ(shown(), "000");
  // A cutscene switched off twice releases once.
  gsh()->show_all_game_play_buttons();
  bw::Object* fourth = cutscene("Fourth");
  fourth->set_active(false);
  fourth->set_active(false);
  EXPECT_EQ(shown(), "111");
}

}  // namespace
}  // namespace brightwood::test
