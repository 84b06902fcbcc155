// Health, the revive offer with and without a rewarded advertisement, and declining it.
#include "game/ads/AdsController.hpp"
#include "game/gameplay/Health_Handler.hpp"
#include "platform/ui/image.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

// The dog that Dog_spawn() switches on here, as none of these tests selects another.
const std::string dog_path = "/Actors/Dogs/Dog0";
const std::string revive = "/OverlayCanvas/RevivePanel";
const std::string revive_button = revive + "/Box/WatchAdButton";
const std::string decline_button = revive + "/Box/NotNowButton";

// Plays a dog level and feeds contacts straight to the dog, so no test has to steer it into a
// hurdle.
struct HealthRevive : GameplayFixture {
  // Mode 2, level 1, the dog on the field and a hurdle to run into.
  void play_dog_level() {
    h->prefs().set_int(Keys::firstscene, 1);
    play(2, 1, 1);
    h->run(2.1);
    gsh()->Dog_spawn();
    // The tag decides the damage: a contact with Hurdle costs 5, one with the untagged bush costs
    // nothing while health is left.
    h->world().create("Hurdle")->set_tag("Hurdle");
    h->world().create("Bush")->set_tag("Untagged");
  }
  // Valid only once a level with a handler is loaded, so play_dog_level() comes first.
  Health_Handler& health() { return *Health_Handler::instance.get(); }
  float bar() const { return h->find("/GameplayCanvas/GP_2/HealthBar/Filler")->get<bw::Image>()->fill_amount(); }
  void hits(int n, const char* what = "/Hurdle") {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, dog_path, what));
  }
  // Twenty hits at 5 each take the full 100. A failed ASSERT in a helper leaves only the helper,
  // and the calling test runs on.
  void knock_out() {
    hits(20);
    ASSERT_TRUE(h->active(revive));
  }
};

TEST_F(HealthRevive, EachHurdleCostsFiveAndTheTwentiethFreezesBehindTheRevivePanel) {
  play_dog_level();
  ASSERT_TRUE(Health_Handler::instance);
  EXPECT_EQ(health().Health, 100);
  hits(3, "/Bush");
  EXPECT_EQ(health().Health, 100);

  // 19 hits cost 95, which leaves 5 and a bar of 0.05. No frame runs between them, so all 19 hurt
  // banners are still there to count.
  hits(19);
  EXPECT_EQ(health().Health, 5);
  EXPECT_NEAR(bar(), 0.05f, 1e-6f);
  EXPECT_FALSE(h->active(revive));
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_EQ(h->find("/GameplayCanvas/HurtPanel")->child_count(), 19u);

  hits(1);
  EXPECT_EQ(health().Health, 0);
  EXPECT_TRUE(h->active(revive));
  EXPECT_DOUBLE_EQ(time_scale(), 0.00001);

  // At zero any contact brings the offer back.
  h->find(revive)->set_active(false);
  hits(1, "/Bush");
  EXPECT_TRUE(h->active(revive));
}

TEST_F(HealthRevive, ReviveWithoutAnAdvertisementGivesFiftyAndResumes) {
  play_dog_level();
  knock_out();
  ASSERT_TRUE(h->press(revive_button));
  EXPECT_EQ(health().Health, 50);
  EXPECT_FLOAT_EQ(bar(), 0.5f);
  EXPECT_EQ(time_scale(), 1.0);
  EXPECT_FALSE(h->active(revive));
  // Two more seconds give a late reward or a late failure the time to show itself.
  h->run(2);
  EXPECT_EQ(health().Health, 50);
  EXPECT_FALSE(h->active("/LevelEndCanvas/LevelFailed"));
}

struct HealthReviveWithAds : HealthRevive {
  // Start from the splash with consent answered, so the kept advertising controller has an
  // advertisement ready by the time the level runs.
  void play_with_ad_ready() {
    // Both keys are set before the splash starts, so the dialog is skipped and loading can begin
    // without a press.
    h->prefs().set_int(Keys::ConsentAccepted, 1);
    h->prefs().set_int(Keys::ConsentAnswer, 1);
    ASSERT_TRUE(h->start(scenes::splash));
    ASSERT_TRUE(h->run_until(
        [] {
          auto* ads = AdsController::AdUtility.get();
          return ads != nullptr && ads->rewardBasedVideo != nullptr && ads->rewardBasedVideo->is_loaded();
        },
        10));
    play_dog_level();
    ASSERT_TRUE(AdsController::AdUtility);
  }
};

// The press alone gives the first 50 and lifts the freeze while the advertisement is showing. The
// pay-out adds the second 50, and closing afterwards adds nothing.
TEST_F(HealthReviveWithAds, APaidOutAdvertisementAddsAnotherFifty) {
  play_with_ad_ready();
  knock_out();
  ASSERT_TRUE(h->press(revive_button));
  EXPECT_TRUE(h->ads().showing());
  EXPECT_EQ(health().Health, 50);
  EXPECT_EQ(time_scale(), 1.0);
  h->ads().pay_out();
  h->step();
  EXPECT_EQ(health().Health, 100);
  EXPECT_FLOAT_EQ(bar(), 0.5f);
  h->ads().close();
  h->step();
  EXPECT_EQ(health().Health, 100);
}

TEST_F(HealthReviveWithAds, AnAdvertisementClosedEarlyGivesOnlyTheFirstFifty) {
  play_with_ad_ready();
  knock_out();
  ASSERT_TRUE(h->press(revive_button));
  // Closed without a pay-out; the second that follows would reveal a reward granted on closing.
  h->ads().close();
  h->run(1);
  EXPECT_EQ(health().Health, 50);
}

TEST_F(HealthRevive, DecliningFailsTheLevelAndTheGameFreezesASecondLater) {
  play_dog_level();
  knock_out();
  ASSERT_TRUE(h->press(decline_button));
  EXPECT_FALSE(h->active(revive));
  EXPECT_TRUE(h->active("/LevelEndCanvas/LevelFailed"));
  EXPECT_EQ(events("Level_Failed_modetwo_1"), 1);
  // The near stop of the revive offer is lifted at once, and the level-end freeze of 0.001 follows
  // about a second later.
  EXPECT_EQ(time_scale(), 1.0);
  h->run(1.05);
  EXPECT_DOUBLE_EQ(time_scale(), 0.001);
  // A failed level leaves the unlock value at 1.
  EXPECT_EQ(pref(2, true), 1);
}

}  // namespace
}  // namespace brightwood::test
