#pragma once
#include <string>

#include "platform/ui/graphic.hpp"

namespace bw {

enum class TextAlignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right
};

}  // namespace bw

BW_ENUM_NAMES(bw::TextAlignment, "upper_left", "upper_center", "upper_right", "middle_left", "middle_center", "middle_right",
              "lower_left", "lower_center", "lower_right");

namespace bw {

// A text label. `text` is English, as the scene data and the code write it; it is drawn in the
// player's language.
class Text final : public Graphic {
 public:
  std::string text;
  std::string font;  // empty: the renderer's default font
  int font_size = 14;
  TextAlignment alignment = TextAlignment::upper_left;

  void set_text(std::string s) { text = std::move(s); }

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace bw
