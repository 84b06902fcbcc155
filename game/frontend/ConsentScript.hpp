#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Preferences;
}

namespace brightwood {

// Asks once for consent to personalised advertisements and initialises the advertising
// controller with the answer. Its first child is the dialog.
class ConsentScript : public bw::Behaviour {
 public:
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  std::string TempPrivacyPolicyLink = "docs/privacy.html";
  bw::Ref<bw::Object> dilog;

  void start() override;

  void Yes();
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();
  void InitilizedSDKs(bool consent);

  // The stored answer; a save from before the answer was kept counts as yes.
  static bool stored_consent(const bw::Preferences& prefs);

  static void describe(bw::TypeBuilder<ConsentScript>& t);

 private:
  void answer(bool consent);
};

}  // namespace brightwood
