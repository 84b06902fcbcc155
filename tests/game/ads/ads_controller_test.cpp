/*
 * Drives the rewarded advertisement controller through the harness's ad service and checks
 * requests, pay-outs and consent. A request goes out once consent is answered, or after a show
 * that found nothing loaded. When an advertisement has loaded, ShowRewardedAd stores the caller as
 * listener, the pay-out goes to that listener, and closing asks for the next one. The controller
 * is reached through a static pointer that outlives a scene, so process state is reset before each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/AdsController.hpp"
#include "game/frontend/ConsentScript.hpp"
#include "game/game_module.hpp"
#include "game/process_state.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/harness/harness.hpp"

namespace brightwood {
namespace {

// Is both a behaviour, so that it can sit on an object and be passed to ShowRewardedAd, and a
// listener for the reward. It counts, so a double pay-out would show.
class RewardProbe : public bw::Behaviour, public RewardedVideoListenrer {
 public:
  int rewards = 0;
  void RewardedVideoComplete() override { ++rewards; }
};

class NotAListener : public bw::Behaviour {};

// A missing key and a value other than 1 both count as not asking.
bool asks_non_personalised(const bw::AdRequest& r) {
  auto it = r.extras.find("npa");
  return it != r.extras.end() && it->second == "1";
}

class AdsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_process_state(); }

  // A harness whose player has already answered the consent question with `consent`.
  static std::unique_ptr<bw::Harness> answered(bool consent) {
    auto h = std::make_unique<bw::Harness>(game_modules());
    // One key says that the question was answered, the other how. Both are written before start,
    // so the first scene already finds them.
    h->prefs().set_int(Keys::ConsentAccepted, 1);
    h->prefs().set_int(Keys::ConsentAnswer, consent ? 1 : 0);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the harness.
    EXPECT_TRUE(h->start(0));
    h->step();
    return h;
  }

  static AdsController& ads() { return *AdsController::AdUtility.get(); }

  static RewardProbe& probe(bw::Harness& h, const char* name = "Probe") { return *h.world().create(name)->add<RewardProbe>(); }

  // Shows an advertisement for `who` once one has loaded; false if none loads within 5 s.
  static bool show_when_loaded(bw::Harness& h, bw::Behaviour* who) {
    // The pointer is tested first, so an empty one is waited out and not followed.
    if (!h.run_until([] { return ads().rewardBasedVideo && ads().rewardBasedVideo->is_loaded(); }, 5.0)) return false;
    return ads().ShowRewardedAd(who);
  }
};

TEST_F(AdsControllerTest, RequestsCarryTheFixedContentsAndNpaOnlyWithoutConsent) {
  for (bool consent : {true, false}) {
    SCOPED_TRACE(consent ? "consent yes" : "consent no");
    auto h = answered(consent);
    ASSERT_TRUE(AdsController::AdUtility);
    RewardProbe& p = probe(*h);
    ASSERT_TRUE(show_when_loaded(*h, &p));
    h->ads().watch_to_end();
    h->run(2.0);  // the close asks for the next one

    // One request from the start and one after the close, so the loop below covers both.
    ASSERT_GE(h->ads().requests().size(), 2u);
    for (const auto& rec : h->ads().requests()) {
      const bw::AdRequest& r = rec.request;
      EXPECT_EQ(rec.unit_id, "brightwood-rewarded-1");
      EXPECT_EQ(r.test_devices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
      EXPECT_EQ(r.keywords.size(), 1u);
      EXPECT_FALSE(r.child_directed);
      EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
      // With consent the key must be absent, not merely set to another value, hence the count as
      // well as this check.
      EXPECT_EQ(asks_non_personalised(r), !consent);
      EXPECT_EQ(r.extras.count("npa"), consent ? 0u : 1u);
    }
    EXPECT_EQ(h->ads().mediation_consent(), consent);
    EXPECT_EQ(h->ads().request_configuration().child_directed_treatment, bw::ChildDirectedTreatment::unspecified);
  }
}

TEST_F(AdsControllerTest, InitialisedOnlyOnceTheServiceReportsCompletion) {
  auto h = answered(true);
  EXPECT_FALSE(AdsController::IsInitialized());
  EXPECT_EQ(h->ads().requests().size(), 1u);  // asked at once, before completion
  h->run(h->ads().settings().init_delay + 0.1);
  EXPECT_TRUE(AdsController::IsInitialized());
}

TEST_F(AdsControllerTest, ShowWithNothingLoadedGrantsNothingAndTheNextPressAfterALoadShows) {
  bw::Harness h(game_modules());
  ASSERT_TRUE(h.start(0));
  h.step();  // consent unanswered: nothing initialised, nothing requested
  ASSERT_TRUE(h.ads().requests().empty());
  RewardProbe& p = probe(h);

  EXPECT_FALSE(ads().ShowRewardedAd(&p));
  EXPECT_EQ(h.ads().requests().size(), 1u) << "a failed show starts a load";
  // A pay-out with nothing on show must not reach the probe, even though it was passed to the
  // failed call.
  h.ads().pay_out();
  h.step();
  EXPECT_EQ(p.rewards, 0);
  EXPECT_FALSE(h.ads().showing());

  ASSERT_TRUE(show_when_loaded(h, &p));
  EXPECT_TRUE(h.ads().showing());
  h.ads().pay_out();
  h.step();
  EXPECT_EQ(p.rewards, 1);
}

TEST_F(AdsControllerTest, ClosingBeforeThePayOutGrantsNothingAndRequestsTheNext) {
  auto h = answered(true);
  RewardProbe& p = probe(*h);
  ASSERT_TRUE(show_when_loaded(*h, &p));
  const auto before = h->ads().requests().size();
  h->ads().close();
  h->step();
  EXPECT_EQ(p.rewards, 0);
  EXPECT_EQ(h->ads().requests().size(), before + 1);
}

TEST_F(AdsControllerTest, RewardGoesOnlyToAListenerThatIsStillThere) {
  auto h = answered(true);
  RewardProbe& first = probe(*h, "First");
  ASSERT_TRUE(show_when_loaded(*h, &first));
  h->ads().watch_to_end();
  h->step();
  EXPECT_EQ(first.rewards, 1);

  // A behaviour without the interface replaces the stored listener with none.
  auto* plain = h->world().create("Plain")->add<NotAListener>();
  ASSERT_TRUE(show_when_loaded(*h, plain));
  EXPECT_FALSE(ads().RewardedcallbackObj);
  h->ads().watch_to_end();
  h->step();
  EXPECT_EQ(first.rewards, 1);

  // The offering screen goes away while its advertisement runs.
  RewardProbe& gone = probe(*h, "Gone");
  ASSERT_TRUE(show_when_loaded(*h, &gone));
  // The step carries the destruction through before the pay-out. The probe's own count cannot be
  // read any more, so the check is that the controller no longer has a listener.
  h->world().destroy(gone.object());
  h->step();
  h->ads().watch_to_end();
  h->step();
  EXPECT_EQ(ads().rewarded_listener(), nullptr);
}

TEST_F(AdsControllerTest, SurvivesSceneLoadsAndCopiesRemoveThemselves) {
  auto h = answered(true);
  AdsController* first = AdsController::AdUtility.get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(h->load_scene(0));  // the splash again: it carries another controller
  // Gives the second controller time to start and remove itself. The count of 1 shows that it is
  // gone, which the unchanged pointer alone would not.
  h->step(3);
  EXPECT_EQ(AdsController::AdUtility.get(), first);
  EXPECT_EQ(h->world().find_behaviours<AdsController>(true).size(), 1u);
}

TEST_F(AdsControllerTest, ANoSurvivesARestart) {
  // The process id keeps parallel runs apart, and clearing the folder first removes answers left
  // by an earlier run with the same id.
  const auto dir = std::filesystem::temp_directory_path() / ("bw-ads-consent-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  bw::Harness::Options options;
  options.data_dir = dir;
  {
    // The block ends this harness before the next one opens the same folder, so the answer can
    // only come from what was stored.
    bw::Harness h(options, game_modules());
    ASSERT_TRUE(h.start(0));
    h.step();
    auto* consent = h.find("/Consent")->get<ConsentScript>();
    ASSERT_TRUE(h.active("/Consent/Dialog"));
    consent->No();
    h.run(2.0);
    EXPECT_FALSE(h.active("/Consent/Dialog"));
    ASSERT_FALSE(h.ads().requests().empty());
  }
  reset_process_state();  // a restart
  {
    bw::Harness h(options, game_modules());
    ASSERT_TRUE(h.start(0));
    h.run(2.0);
    EXPECT_FALSE(h.active("/Consent/Dialog")) << "answered once, never asked again";
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(h.ads().requests().empty());
    for (const auto& rec : h.ads().requests()) EXPECT_TRUE(asks_non_personalised(rec.request));
    EXPECT_EQ(h.ads().mediation_consent(), false);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brightwood
