#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/window/picture.hpp"

namespace bw {

// Anti-aliased white shapes on a clear background, for interface pictures: an Picture's colour
// tints them. Coordinates are fractions of the picture (0..1, y down).
class ShapeCanvas {
 public:
  explicit ShapeCanvas(int size) : ShapeCanvas(size, size) {}
  ShapeCanvas(int width, int height);

  void circle(Vec2 centre, float radius, float alpha = 1);
  void ring(Vec2 centre, float radius, float thickness, float alpha = 1);
  void rounded_rect(Vec2 min, Vec2 max, float radius, float alpha = 1);
  void polygon(const std::vector<Vec2>& points, float alpha = 1);  // convex
  void line(Vec2 a, Vec2 b, float thickness, float alpha = 1);     // round ends
  // Later shapes can also cut: erase removes coverage instead of adding it.
  void set_erase(bool erase) { erase_ = erase; }
  // Darkens towards the bottom by `amount` (a raised look for buttons and knobs).
  void shade(float amount);

  Picture take() { return std::move(image_); }

 private:
  template <typename Dist>
  void paint(Vec2 lo, Vec2 hi, float alpha, Dist signed_distance);

  Picture image_;
  bool erase_ = false;
};

// The interface icons by name ("play", "pause", "home", "restart", "next", "settings", "sound",
// "music", "lock", "star", "coin", "close", "back", "check", "video", "paw", "car", "hat",
// "glasses", "shirt", "left", "right", "up", "heart", "cart", "bark"); nullopt for others.
std::optional<Picture> make_icon(std::string_view name, int size);
const std::vector<std::string_view>& icon_names();

}  // namespace bw
