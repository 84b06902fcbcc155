#pragma once
#include <string>
#include <string_view>

#include "platform/scene/callbacks.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {

// integer_number: an optional leading minus, then digits; pin: digits only.
enum class ContentType { standard, integer_number, pin };

}  // namespace bw

BW_ENUM_NAMES(bw::ContentType, "standard", "integer_number", "pin");

namespace bw {

// A one-line text entry. Every text it takes is filtered by the content type and cut to
// character_limit (0: no limit). onValueChanged runs with the text each time it changes (by
// set_text or typing); onEndEdit runs with the text when editing ends.
class InputField final : public Selectable {
 public:
  Callbacks on_value_changed;
  Callbacks on_end_edit;
  ContentType content_type = ContentType::standard;
  int character_limit = 0;
  std::string placeholder;

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  void set_text_without_notify(std::string text);

  // Keyboard entry, accepted only while interactable: characters the content type refuses and
  // those beyond the limit are dropped.
  void type_text(std::string_view chars);
  void backspace();
  // Editing ends (focus lost or Enter): onEndEdit runs with the text.
  void end_edit();

  // Focus goes to this field through the UiSystem, which routes typing to it.
  bool click() override;
  bool focused() const;

  static void describe(TypeBuilder<InputField>& t);

 private:
  std::string filtered(std::string_view chars, std::string base) const;
  void change(std::string text, bool notify);

  std::string text_;
};

}  // namespace bw
