/*
 * Decides at start whether the consent dialog is needed and passes the answer to the advertising
 * controller. With an answer on record, start() initialises from it and hides the dialog;
 * otherwise it shows the dialog, and Yes or No goes through answer() to save, initialise and
 * close. Both paths test IsInitialized first, so a controller that is already running is not
 * initialised again.
 */
#include "game/frontend/ConsentScript.hpp"

#include "game/ads/AdsController.hpp"
#include "game/frontend/open_address.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/call.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

bool ConsentScript::stored_consent(const bw::Preferences& prefs) {
  if (!prefs.has(Keys::ConsentAnswer)) return true;
  return prefs.get_int(Keys::ConsentAnswer, 1) != 0;
}

void ConsentScript::start() {
  // An object without children leaves dilog empty, hence the tests before it is switched.
  dilog = object()->child_count() > 0 ? object()->child(0) : nullptr;
  bw::Preferences& prefs = *world()->facility<bw::Preferences>();
  if (prefs.get_int(Keys::ConsentAccepted, 0) != 0) {
    if (!AdsController::IsInitialized()) InitilizedSDKs(stored_consent(prefs));
    if (dilog) dilog->set_active(false);
    return;
  }
  if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
  if (dilog) dilog->set_active(true);
}

void ConsentScript::answer(bool consent) {
  bw::Preferences& prefs = *world()->facility<bw::Preferences>();
  // ConsentAccepted records that the question was answered, not what was said: No stores 1 here
  // and 0 in ConsentAnswer, so a later start() skips the dialog and initialises with false.
  prefs.set_int(Keys::ConsentAccepted, 1);
  prefs.set_int(Keys::ConsentAnswer, consent ? 1 : 0);
  if (!AdsController::IsInitialized()) InitilizedSDKs(consent);
  if (dilog) dilog->set_active(false);
}

void ConsentScript::Yes() { answer(true); }
void ConsentScript::No() { answer(false); }

void ConsentScript::openPrivacyPolicy() {
  // The fallback is chosen again here because start() returns before filling the link when an
  // answer is already stored.
  open_address(world(), PrivacyPolicyLink.empty() ? TempPrivacyPolicyLink : PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() { open_address(world(), TermConditionsLink); }

void ConsentScript::InitilizedSDKs(bool consent) {
  bw::call_instance(this, AdsController::AdUtility, "AdsController.AdUtility.Initialize",
                    [consent](AdsController& ads) { ads.Initialize(consent); });
}

void ConsentScript::describe(bw::TypeBuilder<ConsentScript>& t) {
  t.field<&ConsentScript::PrivacyPolicyLink>("PrivacyPolicyLink", "address of the privacy policy page")
      .field<&ConsentScript::TermConditionsLink>("TermConditionsLink", "address of the terms and conditions page")
      .field<&ConsentScript::TempPrivacyPolicyLink>("TempPrivacyPolicyLink",
                                                    "privacy policy address used when PrivacyPolicyLink is empty")
      .handler<&ConsentScript::Yes>("Yes")
      .handler<&ConsentScript::No>("No")
      .handler<&ConsentScript::openPrivacyPolicy>("openPrivacyPolicy")
      .handler<&ConsentScript::openTermPolicy>("openTermPolicy")
      .handler<&ConsentScript::InitilizedSDKs>("InitilizedSDKs");
}

BW_REGISTER_TYPE(ConsentScript);

}  // namespace brightwood
