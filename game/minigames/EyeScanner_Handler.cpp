/*
 * Plays a scan as a chain of sequences: delayedEyeConfirm shows the scan, draws the result and
 * starts one of two endings. DoneDonaDone closes the scanner, while delayedDenied resets it for
 * another try. accessApproved goes straight to the closing ending, without a scan or a draw.
 */
#include "game/minigames/EyeScanner_Handler.hpp"

#include "game/minigames/minigame_util.hpp"
#include "platform/core/random.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/image.hpp"

namespace brightwood {

using kit::set_active;

void EyeScanner_Handler::startScanner() { start_sequence(delayedEyeConfirm()); }

void EyeScanner_Handler::accessApproved() { start_sequence(DoneDonaDone()); }

bw::Sequence EyeScanner_Handler::delayedEyeConfirm() {
  // Hidden before the wait, so the button cannot start a second scan while this one runs.
  set_active(scannerButton, false);
  set_active(scanBlinker, true);
  set_active(scannerBar, true);
  set_active(scannerLookAt, true);
  set_active(scanningEye, true);
  co_await bw::wait(6);
  set_active(scanningEye, false);
  set_active(accessType, true);
  // Despite their names, the first limit is the low end and the second the high end. With 0 and 4
  // the draw gives 0, 1, 2 or 3, and 0 and 1 grant access, an even chance. A first limit of 2 or
  // more can never grant it.
  const int draw = bw::random().range(randomAccessUpperLimit, randmoAccessLowerLimit);
  if (draw < 2) {
    show_result(accessGranted);
    set_active(scanBlinker, false);
    set_active(scannerLookAt, false);
    // The scan button stays hidden on this path, since the whole scanner goes off 8 s after the
    // scan began.
    start_sequence(DoneDonaDone());
  } else {
    set_active(scanBlinker, false);
    set_active(scannerLookAt, false);
    show_result(accessDenied);
    start_sequence(delayedDenied());
  }
}

// Without an image on accessType the sprite is skipped, but the chosen ending still runs.
void EyeScanner_Handler::show_result(const std::string& sprite) {
  if (bw::Object* o = accessType.get())
    if (auto* image = o->get<bw::Image>()) image->set_sprite(sprite);
}

bw::Sequence EyeScanner_Handler::delayedDenied() {
  co_await bw::wait(2);
  set_active(accessType, false);
  // Brought back only after the result is hidden, so a new scan starts with no old verdict on
  // show.
  set_active(scannerButton, true);
}

bw::Sequence EyeScanner_Handler::DoneDonaDone() {
  co_await bw::wait(2);
  object()->set_active(false);
}

void EyeScanner_Handler::describe(bw::TypeBuilder<EyeScanner_Handler>& t) {
  using E = EyeScanner_Handler;
  t.field<&E::scannerButton>("scannerButton", "the scan button, hidden while a scan runs")
      .field<&E::scannerBar>("scannerBar", "scanning bar, shown from the first scan on")
      .field<&E::scanBlinker>("scanBlinker", "blinking light during the scan")
      .field<&E::scannerLookAt>("scannerLookAt", "look-at marker during the scan")
      .field<&E::scanningEye>("scanningEye", "the eye, shown for the six seconds of the scan")
      .field<&E::accessType>("accessType", "object with the image that shows the result")
      .field<&E::accessGranted>("accessGranted", "sprite of access granted")
      .field<&E::accessDenied>("accessDenied", "sprite of access denied")
      .field<&E::randomAccessUpperLimit>("randomAccessUpperLimit", "lowest value of the draw (included)")
      .field<&E::randmoAccessLowerLimit>("randmoAccessLowerLimit", "end of the draw (excluded); below 2 grants access")
      .handler<&E::startScanner>("startScanner")
      .handler<&E::accessApproved>("accessApproved");
}

BW_REGISTER_TYPE(EyeScanner_Handler);

}  // namespace brightwood
