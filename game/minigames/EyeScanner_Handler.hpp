#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A chance game: a six-second scan, then access granted (the scanner closes two seconds later)
// or denied (the scan button comes back after two seconds). The draw runs from
// randomAccessUpperLimit (included) to randmoAccessLowerLimit (excluded); below 2 is granted.
class EyeScanner_Handler : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> scannerButton;
  bw::Ref<bw::Object> scannerBar;
  bw::Ref<bw::Object> scanBlinker;
  bw::Ref<bw::Object> scannerLookAt;
  bw::Ref<bw::Object> scanningEye;
  bw::Ref<bw::Object> accessType;           // carries the image that shows the result
  std::string accessGranted, accessDenied;  // sprites of the two results
  int randomAccessUpperLimit = 0;
  int randmoAccessLowerLimit = 0;

  void startScanner();
  void accessApproved();

  bw::Sequence delayedEyeConfirm();
  bw::Sequence delayedDenied();
  bw::Sequence DoneDonaDone();

  static void describe(bw::TypeBuilder<EyeScanner_Handler>& t);

 private:
  void show_result(const std::string& sprite);
};

}  // namespace brightwood
