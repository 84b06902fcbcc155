#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/messages.hpp"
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

// The names follow the enumerators' order; insert or move an entry in both lists together.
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

  void set_text(std::string s) {
    text = std::move(s);
    message_.reset();
    typed_.reset();
  }
  // A text built from parts: `text` becomes the English with the parts filled in, and the player
  // sees the translated message with the same parts (each in their words where marked).
  void set_message(std::string_view english, MessageArgs args);
  // Words typed out a character at a time: `english` is what the text means (its `text`),
  // `shown` the part of the translation typed so far.
  void set_typed(std::string english, std::string shown);
  // What the player reads: `text` in the player's language.
  std::string shown() const;

  static void describe(TypeBuilder<Text>& t);

 private:
  struct Part {
    std::string name, value;
    bool words;
  };
  struct Message {
    std::string english;
    std::vector<Part> parts;
  };
  std::optional<Message> message_;
  std::optional<std::string> typed_;
};

}  // namespace bw
