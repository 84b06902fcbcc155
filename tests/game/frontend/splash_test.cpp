/*
 * Starts the splash scene in a harness, lets it hand over to the menu and follows the consent
 * answer from the dialog or the stored preferences to the mediation and the ad requests. The
 * answer is kept under two keys, one for having been asked and one for what was said. Tests that
 * loop over cases clear the process state before each one, because initialisation is static and
 * would carry over. Stored values are written before the scene starts, so its first frame already
 * sees them.
 */
#include <filesystem>

#include "game/frontend/ConsentScript.hpp"
#include "game/frontend/initialize_sdk.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/journal.hpp"
#include "platform/prefs/preferences.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

using testing::FrontendFixture;

class FrontendSplashTest : public FrontendFixture {
 protected:
  ConsentScript& consent() { return *h->find("/Consent")->get<ConsentScript>(); }
  void run_until_initialised() {
    ASSERT_TRUE(h->run_until([] { return AdsController::IsInitialized(); }, 5.0));
  }
};

// start() leaves the splash active and the first step brings in the menu. /Consent is looked up
// after that change, so finding it shows that the dialog outlives the splash.
TEST_F(FrontendSplashTest, TheSplashHandsOverToTheMenuOnItsFirstFrame) {
  h = std::make_unique<bw::Harness>(game_modules());
  ASSERT_TRUE(h->start(scenes::splash));
  EXPECT_EQ(h->world().active_scene(), scenes::splash);
  h->step();
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
  EXPECT_TRUE(AdsController::AdUtility);
  EXPECT_TRUE(h->find("/Consent")) << "the dialog stays over the menu";
}

TEST_F(FrontendSplashTest, TheFirstAnswerIsStoredAndDecidesTheAdvertisements) {
  struct Case {
    const char* button;
    bool consent;
  };
  for (const Case& c : {Case{"Yes", true}, Case{"No", false}}) {
    SCOPED_TRACE(c.button);
    reset_process_state();
    open_menu();
    ASSERT_TRUE(h->active("/Consent/Dialog"));
    EXPECT_FALSE(h->ads().mediation_consent().has_value()) << "nothing is initialised before the answer";
    press(std::string("/Consent/Dialog/Panel/") + c.button);
    EXPECT_FALSE(h->active("/Consent/Dialog"));
    EXPECT_EQ(h->prefs().get_int(Keys::ConsentAccepted, 0), 1);
    // The default -1 matches neither answer, so a key that was never written fails the No case too
    // instead of reading as 0.
    EXPECT_EQ(h->prefs().get_int(Keys::ConsentAnswer, -1), c.consent ? 1 : 0);
    EXPECT_EQ(h->ads().mediation_consent(), c.consent);
    run_until_initialised();
    // Without at least one request the loop below would check nothing.
    ASSERT_FALSE(h->ads().requests().empty());
    for (const auto& r : h->ads().requests()) EXPECT_EQ(r.request.extras.count("npa"), c.consent ? 0u : 1u);
  }
}

TEST_F(FrontendSplashTest, LaterStartsSkipTheDialogAndUseTheStoredAnswer) {
  struct Case {
    const char* name;
    int answer;  // -1: answered before the answer itself was kept
    bool consent;
  };
  for (const Case& c : {Case{"yes", 1, true}, Case{"no", 0, false}, Case{"old save", -1, true}}) {
    SCOPED_TRACE(c.name);
    reset_process_state();
    open_menu([&](bw::Preferences& p) {
      p.set_int(Keys::ConsentAccepted, 1);
      // For the old save the answer key stays absent, and having accepted at all then counts as
      // consent.
      if (c.answer >= 0) p.set_int(Keys::ConsentAnswer, c.answer);
    });
    EXPECT_FALSE(h->active("/Consent/Dialog"));
    EXPECT_EQ(h->ads().mediation_consent(), c.consent);
  }
}

TEST_F(FrontendSplashTest, TheStartUpInitialiserUsesTheStoredAnswerAndRunsOnce) {
  struct Case {
    const char* name;
    int answer;  // -1: never asked
    bool consent;
  };
  for (const Case& c : {Case{"never asked", -1, true}, Case{"said no", 0, false}}) {
    SCOPED_TRACE(c.name);
    reset_process_state();
    open_menu([&](bw::Preferences& p) {
      if (c.answer >= 0) p.set_int(Keys::ConsentAnswer, c.answer);
    });
    h->world().create("Init")->add<initialize_sdk>();
    h->step();
    // In the never asked case no button was pressed and no key set, so true is the initialiser's
    // own default.
    EXPECT_EQ(h->ads().mediation_consent(), c.consent);
    run_until_initialised();
    const auto requests = h->ads().requests().size();
    h->world().create("Init again")->add<initialize_sdk>();
    h->step();
    EXPECT_EQ(h->ads().requests().size(), requests) << "initialised already: nothing more happens";
  }
}

TEST_F(FrontendSplashTest, TheDialogLinksOpenTheShippedPagesAndAnEmptyLinkFallsBack) {
  h = std::make_unique<bw::Harness>(game_modules());
  ASSERT_TRUE(h->start(scenes::splash));
  consent().PrivacyPolicyLink.clear();
  consent().TempPrivacyPolicyLink = "docs/terms.html";  // tells the fallback apart
  h->step(2);
  // A reference, so the pages opened by the two presses below show up in it.
  auto& opened = h->engine().device().opened();
  press("/Consent/Dialog/Panel/PrivacyPolicy");
  press("/Consent/Dialog/Panel/Terms");
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& page : opened) {
    EXPECT_EQ(std::filesystem::path(page).filename(), "terms.html");
    EXPECT_TRUE(std::filesystem::exists(page));
  }
}

}  // namespace
}  // namespace brightwood
