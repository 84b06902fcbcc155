#pragma once
#include <string>

#include "platform/ui/graphic.hpp"

namespace bw {

enum class FillMethod { none, horizontal, vertical, radial360 };

}  // namespace bw

BW_ENUM_NAMES(bw::FillMethod, "none", "horizontal", "vertical", "radial360");

namespace bw {

// A picture from the SpriteCatalog. With a fill method, only fill_amount (0 to 1) of it shows:
// from the left, from the bottom, or clockwise from the top.
class Image final : public Graphic {
 public:
  std::string sprite;
  std::string override_sprite;  // shown instead of `sprite` while set
  FillMethod fill_method = FillMethod::none;

  const std::string& active_sprite() const { return override_sprite.empty() ? sprite : override_sprite; }
  void set_sprite(std::string name) { sprite = std::move(name); }

  float fill_amount() const;
  // Always clamped into 0..1, so bars filled in steps stop exactly at 1.
  void set_fill_amount(float amount);

  // Resizes the element to the shown sprite's own pixel size (anchors collapse to anchor_min).
  void set_native_size();

  static void describe(TypeBuilder<Image>& t);

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace bw
