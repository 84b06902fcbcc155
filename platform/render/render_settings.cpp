/*
 * Setters bring graphics choices into range as they are stored, so the renderer can read them
 * without checking; window sizes are refused instead of clamped.
 */
#include "platform/render/render_settings.hpp"

#include <algorithm>
#include <array>

namespace bw {

void RenderSettings::set_quality_level(int level, bool apply_expensive_changes) {
  quality_level_ = std::clamp(level, 0, quality_level_count - 1);
  // Assigned on every call, so a later call with true also clears a change still pending.
  expensive_pending_ = !apply_expensive_changes;
}

std::string_view RenderSettings::quality_name(int level) {
  static constexpr std::array<std::string_view, quality_level_count> names = {"Very Low", "Low",       "Medium",
                                                                              "High",     "Very High", "Ultra"};
  return names[static_cast<std::size_t>(std::clamp(level, 0, quality_level_count - 1))];
}

void RenderSettings::set_vsync_count(int n) { vsync_count_ = std::clamp(n, 0, 4); }

void RenderSettings::set_antialiasing(int samples) { antialiasing_ = std::clamp(samples, 0, 8); }

int RenderSettings::msaa_samples() const {
  // Tried from the largest down, so the first match wins: 6 gives 4.
  for (int s : {8, 4, 2})
    if (antialiasing_ >= s) return s;
  return 0;
}

// A refused size keeps both old values; 0 x 0 is refused too.
void RenderSettings::set_window_size(int width, int height) {
  // A window smaller than the smallest the interface is laid out for, or absurdly large, is
  // not asked for.
  if (width < 640 || height < 480 || width > 16384 || height > 16384) return;
  window_width_ = width;
  window_height_ = height;
}

}  // namespace bw
