#pragma once
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace bw {

// Global look and graphics settings: the scene's ambient light, fog and sky, and the player's
// quality choice (levels 0 "Very Low" to 5 "Ultra"), vertical sync and anti-aliasing. The
// renderer reads them every frame.
class RenderSettings {
 public:
  static constexpr int quality_level_count = 6;

  Color ambient_color{0.35f, 0.35f, 0.4f, 1.0f};
  bool fog = false;
  Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_density = 0.01f;

  const std::string& sky_material() const { return sky_material_; }
  void set_sky_material(std::string name) { sky_material_ = std::move(name); }

  int quality_level() const { return quality_level_; }
  // Clamped into 0..5. Without apply_expensive_changes the renderer may keep costly settings
  // (shadow maps, multisampling) until it next rebuilds them.
  void set_quality_level(int level, bool apply_expensive_changes = true);
  bool expensive_changes_pending() const { return expensive_pending_; }
  void expensive_changes_applied() { expensive_pending_ = false; }
  static std::string_view quality_name(int level);

  // 0 off, n: wait for n vertical blanks per frame (0..4).
  int vsync_count() const { return vsync_count_; }
  void set_vsync_count(int n);

  // The requested value as given (0 off); msaa_samples() is what the renderer can use: the
  // largest of 0, 2, 4, 8 not above it, so a request of 1 draws without multisampling.
  int antialiasing() const { return antialiasing_; }
  void set_antialiasing(int samples);
  int msaa_samples() const;

  // How the window shows, as the player chose it; the window follows within the frame. F11 and
  // Alt+Enter change `fullscreen` here too. A size of 0 x 0 leaves the window as it opened.
  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on) { fullscreen_ = on; }
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }
  void set_window_size(int width, int height);

 private:
  bool fullscreen_ = false;
  int window_width_ = 0;
  int window_height_ = 0;
  std::string sky_material_;
  int quality_level_ = 3;
  bool expensive_pending_ = false;
  int vsync_count_ = 1;
  int antialiasing_ = 0;
};

}  // namespace bw
