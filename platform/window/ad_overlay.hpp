#pragma once
#include "platform/core/math.hpp"

namespace bw {

class SimulatedAdService;
class UiPainter;

// The stand-in for a rewarded video: while the simulated service shows an ad, the whole window
// is a "video" with its countdown; the close button in the corner leaves it (rewarded or not,
// as the service decides). It sits above the game's interface and takes every press.
class AdOverlay {
 public:
  bool showing(const SimulatedAdService* ads) const;
  void draw(const SimulatedAdService& ads, UiPainter& painter, int width, int height, double real_time);
  // True when the overlay took the press (always, while it shows).
  bool press(SimulatedAdService* ads, Vec2 screen_point, int width, int height);
  // The close button, in window pixels.
  static void close_button(int width, int height, Vec2& p0, Vec2& p1);
};

}  // namespace bw
