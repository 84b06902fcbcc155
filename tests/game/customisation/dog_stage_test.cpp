#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/customisation/Hats_list.hpp"
#include "game/customisation/characterSelectionDad.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/customisation/customisation_fixture.hpp"

namespace brightwood {
namespace {

using testing::CustomisationFixture;

const std::string D = "/Canvas/DogSelection";

class DogStageTest : public CustomisationFixture {
 protected:
  characterSelectionDad& stage() { return *characterSelectionDad::Dsg.get(); }
  static std::string dog(int i) { return "/DogStage/Dogs/Dog" + std::to_string(i); }
  // Which of a dog's hats (by list position, 0 = none) are showing.
  std::vector<int> hats_shown(int i) const {
    // None is a real child in front of the hats, so Hat1 has position 2. active_self reads a hat's
    // own switch, whatever the state of its parents.
    std::vector<int> on;
    const char* names[] = {"None", "Hat0", "Hat1", "Hat2", "Hat3"};
    for (int k = 0; k < 5; ++k)
      if (h->find(dog(i) + "/Body/Hats/" + names[k])->active_self()) on.push_back(k);
    return on;
  }
};

TEST_F(DogStageTest, OpensOnTheLastDogOfTheFirstUnbrokenRunOfUnlockedDogs) {
  struct Case {
    std::vector<int> unlocked;  // besides dog 0, which the stage always opens
    int shown;
  };
  // The run starts at dog 0 and ends before the first locked dog: {1, 3} gives 1 because 2 is
  // locked, and {2, 3} gives 0. With {1, 2, 3} no locked dog ends the run, and the stage opens on
  // 0, not 3.
  const Case cases[] = {{{}, 0}, {{1}, 1}, {{1, 3}, 1}, {{2, 3}, 0}, {{1, 2}, 2}, {{1, 2, 3}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.unlocked));
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) {
      for (int d : c.unlocked) p.set_int(Keys::char_unlock_of(d), 1);
    });
    open_dog_stage();
    EXPECT_EQ(pref(Keys::char_unlock_of(0)), 1);
    EXPECT_EQ(stage().index, c.shown);
    EXPECT_TRUE(h->active(D + "/Select"));
    EXPECT_FALSE(h->active(D + "/Video"));
    EXPECT_FALSE(h->active(dog(c.shown) + "/Lock"));
  }
}

TEST_F(DogStageTest, ProgressUnlocksADogOnceAndOnlyAtTheExactThreshold) {
  struct Case {
    int mode1, mode2;
    bool already_announced;
    int dog;  // the dog that opens, 0 for none
  };
  // 4 in the first mode opens dog 1, 9 opens dog 2, and 6 in the second mode opens dog 3. The
  // match is exact, so 5 or 7 opens nothing. In the fifth row the announced flag holds back the
  // unlock itself, not just the card.
  const Case cases[] = {{4, 0, false, 1}, {5, 0, false, 0}, {9, 0, false, 2}, {0, 6, false, 3},
                        {4, 0, true, 0},  {0, 7, false, 0}, {3, 5, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode1 " + std::to_string(c.mode1) + " mode2 " + std::to_string(c.mode2));
    reset_process_state();
    open_usable_menu([&](bw::Preferences& p) {
      if (c.mode1) p.set_int(Keys::unlockLevel_mode1, c.mode1);
      if (c.mode2) p.set_int(Keys::unlockLevel_mode2, c.mode2);
      if (c.already_announced)
        for (auto k : {Keys::unlockLevel_Dog1_Dialoge, Keys::unlockLevel_Dog2_Dialoge, Keys::unlockLevel_Dog3_Dialoge})
          p.set_int(k, 1);
    });
    open_dog_stage();
    for (int d = 1; d <= 3; ++d) {
      EXPECT_EQ(pref(Keys::char_unlock_of(d), 0), d == c.dog ? 1 : 0) << "dog " << d;
      EXPECT_EQ(h->active(D + "/Announcement/Panel/Card" + std::to_string(d)), d == c.dog) << "card " << d;
    }
    EXPECT_EQ(h->active(D + "/Announcement"), c.dog != 0);
    if (c.dog == 0) continue;
    // The stage opens on the new dog when it continues the run from dog 0.
    if (c.dog == 1) {
      // Dogs 2 and 3 are not checked here: dog 1 is still locked in their rows and breaks the run.
      EXPECT_EQ(stage().index, 1);
    }
    press(D + "/Announcement/Panel/Ok");
    EXPECT_FALSE(h->active(D + "/Announcement"));
    // Shown once: the next opening announces nothing.
    press(D + "/Back");
    open_dog_stage();
    EXPECT_FALSE(h->active(D + "/Announcement"));
  }
}

// The first mode at 9 and the second at 6, both reached while the stage stayed closed, open two
// dogs at one visit: both cards are shown, one above the other, inside the panel; a single card
// stays where the scene put it.
TEST_F(DogStageTest, TwoDogsOpenedAtOneVisitAreAnnouncedOnCardsThatDoNotOverlap) {
  auto rect = [&](int card) {
    return h->find(D + "/Announcement/Panel/Card" + std::to_string(card))->get<bw::RectTransform>()->canvas_rect();
  };
  open_usable_menu([](bw::Preferences& p) {
    p.set_int(Keys::unlockLevel_mode1, 9);
    p.set_int(Keys::unlockLevel_mode2, 6);
  });
  const bw::Rect alone = rect(2);
  open_dog_stage();
  ASSERT_TRUE(h->active(D + "/Announcement/Panel/Card2"));
  ASSERT_TRUE(h->active(D + "/Announcement/Panel/Card3"));
  const bw::Rect upper = rect(2), lower = rect(3),
                 panel = h->find(D + "/Announcement/Panel")->get<bw::RectTransform>()->canvas_rect();
  const bw::Rect ok = h->find(D + "/Announcement/Panel/Ok")->get<bw::RectTransform>()->canvas_rect();
  // Each card's two lines fill the middle of its box; the middles must stay apart.
  const float lines = 0.6f * upper.size.y;
  EXPECT_GE(std::abs(upper.center().y - lower.center().y), lines) << "the cards print over each other";
  // Canvas y grows upwards.
  EXPECT_GT(upper.center().y, lower.center().y) << "the dogs in their order, from the top";
  for (const bw::Rect& r : {upper, lower}) {
    EXPECT_LE(r.center().y + lines / 2, panel.max().y);
    EXPECT_GE(r.center().y - lines / 2, ok.max().y) << "a card's lines reach the button";
  }
  EXPECT_EQ(pref(Keys::char_unlock_of(2)), 1);
  EXPECT_EQ(pref(Keys::char_unlock_of(3)), 1);
  press(D + "/Announcement/Panel/Ok");
  EXPECT_FALSE(h->active(D + "/Announcement"));

  reset_process_state();
  open_usable_menu([](bw::Preferences& p) { p.set_int(Keys::unlockLevel_mode1, 9); });
  open_dog_stage();
  ASSERT_TRUE(h->active(D + "/Announcement/Panel/Card2"));
  EXPECT_EQ(rect(2).center(), alone.center());
}

TEST_F(DogStageTest, BrowsingGlidesTheCameraAndShowsEachDogsLock) {
  open_usable_menu();
  open_dog_stage();
  // Dog 1 is still locked, so the video offer takes the place of Select and the accessories are
  // hidden.
  press(D + "/DogButtons/Next");
  EXPECT_EQ(stage().index, 1);
  EXPECT_TRUE(h->active(dog(1) + "/Lock"));
  EXPECT_TRUE(h->active(D + "/Video"));
  EXPECT_FALSE(h->active(D + "/Select"));
  EXPECT_FALSE(h->active(D + "/DogButtons/Accessories"));
  // The index changes at the press but the camera takes time; one second is enough for it to
  // settle.
  h->run(1.0);
  const bw::Vec3 cam = h->find("/DogStage/Camera")->position();
  const bw::Vec3 view = h->find("/DogStage/Views/View1")->position();
  EXPECT_NEAR(glm::distance(cam, view), 0.0f, 1e-3f);

  press(D + "/DogButtons/Previous");
  press(D + "/DogButtons/Previous");
  EXPECT_EQ(stage().index, 3) << "from dog 0 back to the last viewpoint";
  press(D + "/DogButtons/Next");
  EXPECT_EQ(stage().index, 0);

  // More viewpoints than dogs: browsing reaches the extra one and shows it locked, no dog to show.
  stage().CameraTransform.push_back(stage().CameraTransform[0]);
  // Browsing counts viewpoints, not dogs: with five of them, Previous from 0 goes to 4, for which
  // no dog exists.
  press(D + "/DogButtons/Previous");
  EXPECT_EQ(stage().index, 4);
  EXPECT_TRUE(h->active(D + "/Video"));
  EXPECT_FALSE(h->active(D + "/Select"));
}

TEST_F(DogStageTest, AWatchedAdvertisementUnlocksTheShownDog) {
  open_usable_menu(answered);
  open_dog_stage();
  press(D + "/DogButtons/Next");
  press(D + "/DogButtons/Next");
  watch(D + "/Video");
  EXPECT_EQ(pref(Keys::char_unlock_of(2)), 1);
  // The reward goes to the dog on show; dog 1, passed on the way, stays locked.
  EXPECT_EQ(pref(Keys::char_unlock_of(1), 0), 0);
  EXPECT_FALSE(h->active(dog(2) + "/Lock"));
  EXPECT_TRUE(h->active(D + "/Select"));
  press(D + "/Select");
  EXPECT_EQ(pref(Keys::SelectedDog), 2);
  EXPECT_TRUE(h->active("/Canvas/ModeSelection"));
  EXPECT_FALSE(h->active("/DogStage"));
}

TEST_F(DogStageTest, HatsAndGlassesAreStoredPerDogAndShownAgainOnTheNextOpening) {
  open_usable_menu([](bw::Preferences& p) { p.set_int(Keys::char_unlock_of(3), 1); });
  open_dog_stage();
  press(D + "/DogButtons/Previous");  // dog 3
  ASSERT_EQ(stage().index, 3);
  press(D + "/DogButtons/Accessories/Hats");
  EXPECT_TRUE(h->active(D + "/HatButtons"));
  EXPECT_FALSE(h->active(D + "/DogButtons"));
  // Two steps from None lead over Hat0 to Hat1, which is list position 2.
  press(D + "/HatButtons/Next");
  press(D + "/HatButtons/Next");
  EXPECT_EQ(hats_shown(3), std::vector<int>{2});
  press(D + "/HatButtons/Choose");
  EXPECT_EQ(pref(Keys::hat_of(3)), 2);
  // The key of dog 0 must not even exist, which shows that the hat was stored for the dog on show.
  EXPECT_FALSE(has(Keys::hat_of(0)));
  EXPECT_TRUE(h->active(D + "/DogButtons"));

  // Browsing without choosing, then back: the stored hat is shown again.
  press(D + "/DogButtons/Accessories/Hats");
  // Browsing changes what is shown, from 2 to 1, but not the stored value, so Back has something
  // to return to.
  press(D + "/HatButtons/Previous");
  EXPECT_EQ(hats_shown(3), std::vector<int>{1});
  press(D + "/HatButtons/Back");
  EXPECT_EQ(hats_shown(3), std::vector<int>{2});

  // Glasses of dog 3 wrap backwards from none to the last pair.
  press(D + "/DogButtons/Accessories/Glasses");
  // None is at 0 and the last pair at 3, so one step back gives 3.
  press(D + "/GlassesButtons/Previous");
  press(D + "/GlassesButtons/Choose");
  EXPECT_EQ(pref(Keys::glasses_of(3)), 3);

  // Back on dog 0, whose list was enabled first: its hats are the ones browsed now.
  press(D + "/DogButtons/Next");
  ASSERT_EQ(stage().index, 0);
  press(D + "/DogButtons/Accessories/Hats");
  press(D + "/HatButtons/Next");
  press(D + "/HatButtons/Choose");
  EXPECT_EQ(pref(Keys::hat_of(0)), 1);
  EXPECT_EQ(pref(Keys::hat_of(3)), 2);
  EXPECT_EQ(hats_shown(3), std::vector<int>{2});
}

TEST_F(DogStageTest, TheDirectPathToTheSecondModeKeepsTheStoredDogQuietly) {
  std::vector<std::string> warnings;
  bw::set_log_sink([&](bw::LogLevel level, std::string_view text) {
    if (level == bw::LogLevel::warning) warnings.emplace_back(text);
  });
  open_usable_menu([](bw::Preferences& p) {
    p.set_int(Keys::Direct_mode2, 1);
    p.set_int(Keys::SelectedDog, 2);
  });
  bw::set_log_sink(nullptr);
  EXPECT_TRUE(h->active("/Canvas/LevelSelection2"));
  EXPECT_EQ(pref(Keys::SelectedDog), 2);
  EXPECT_FALSE(has(Keys::Direct_mode2));
  EXPECT_EQ(warnings, std::vector<std::string>{}) << "the path every MODE 2 press takes is no fault";
}

// Each press that brings another dog on stage greets the player with a bark.
TEST_F(DogStageTest, BrowsingTheDogsBarks) {
  open_usable_menu();
  open_dog_stage();
  for (const char* button : {"/DogButtons/Next", "/DogButtons/Previous"}) {
    SCOPED_TRACE(button);
    // The sound sits on the button itself, so each button has its own source and must be silent
    // until pressed.
    const auto* bark = h->find(D + button)->get<bw::AudioSource>();
    ASSERT_NE(bark, nullptr);
    EXPECT_FALSE(bark->is_playing());
    press(D + button);
    EXPECT_TRUE(bark->is_playing());
    h->run(0.5);
    EXPECT_FALSE(bark->is_playing()) << "two quick barks, then quiet";
  }
}

}  // namespace
}  // namespace brightwood
