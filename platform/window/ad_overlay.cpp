#include "platform/window/ad_overlay.hpp"

#include <cmath>
#include <string>

#include "platform/core/messages.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/window/ui_painter.hpp"

namespace bw {

bool AdOverlay::showing(const SimulatedAdService* ads) const { return ads != nullptr && ads->showing(); }

void AdOverlay::close_button(int width, int height, Vec2& p0, Vec2& p1) {
  // The side is 8% of the shorter window edge, but at least 48 px, with a margin of 0.4 sides at
  // the top and right: at 1280x720 it is 57.6, from (1199.36, 23.04) to (1256.96, 80.64).
  const float s = std::max(48.0f, static_cast<float>(std::min(width, height)) * 0.08f);
  p1 = {static_cast<float>(width) - s * 0.4f, s * 1.4f};
  p0 = p1 - Vec2(s);
}

void AdOverlay::draw(const SimulatedAdService& ads, UiPainter& painter, int width, int height, double real_time) {
  Batch2D& b = painter.batch();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  b.begin(width, height);
  b.quad({0, 0}, {w, h}, {0, 0}, {1, 1}, Color{0.06f, 0.06f, 0.1f, 1}, b.white());
  // The "video": bands of colour drifting across, so it is plainly moving pictures.
  for (int i = 0; i < 8; ++i) {
    // A band wraps over w + w/8 and restarts at -w/8; being only w/10 wide, it jumps back while
    // wholly out of sight.
    const float x = std::fmod(static_cast<float>(real_time) * 90.0f + static_cast<float>(i) * w / 8.0f, w + w / 8.0f) - w / 8.0f;
    const float hue = static_cast<float>(i) / 8.0f;
    const Color c{0.5f + 0.4f * std::sin(hue * 6.28f), 0.5f + 0.4f * std::sin(hue * 6.28f + 2.1f),
                  0.5f + 0.4f * std::sin(hue * 6.28f + 4.2f), 0.35f};
    b.quad({x, h * 0.25f}, {x + w / 10.0f, h * 0.75f}, {0, 0}, {1, 1}, c, b.white());
  }
  const float big = h * 0.08f;
  painter.text(tr("Rewarded video"), "bold", big, {0, h * 0.3f}, {w, h * 0.45f}, 0.5f, 0.5f, Color{1, 1, 1, 1}, false);
  const double left = ads.watch_seconds_left();
  const std::string line = left > 0
                               ? trf("Reward in {seconds} s", {{"seconds", std::to_string(static_cast<int>(std::ceil(left)))}})
                               : tr("Reward earned! Close the video to go on.");
  painter.text(line, "", big * 0.5f, {0, h * 0.5f}, {w, h * 0.6f}, 0.5f, 0.5f, Color{1, 0.9f, 0.4f, 1}, false);
  Vec2 p0, p1;
  close_button(width, height, p0, p1);
  b.quad(p0, p1, {0, 0}, {1, 1}, Color{1, 1, 1, 0.9f}, b.white());
  painter.text("X", "bold", (p1.y - p0.y) * 0.7f, p0, p1, 0.5f, 0.5f, Color{0.1f, 0.1f, 0.1f, 1}, false);
  b.end();
}

bool AdOverlay::press(SimulatedAdService* ads, Vec2 p, int width, int height) {
  // Also the null check for ads->close() below.
  if (!showing(ads)) return false;
  Vec2 p0, p1;
  close_button(width, height, p0, p1);
  if (p.x >= p0.x && p.x <= p1.x && p.y >= p0.y && p.y <= p1.y) ads->close();
  return true;
}

}  // namespace bw
