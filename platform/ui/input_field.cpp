/*
 * Holds one line of entered text and filters what goes into it. set_text() replaces the text while
 * type_text() and backspace() edit its end, and all three pass through change(), which stores the
 * result and notifies. Focus lives in the UiSystem: click() asks for it and focused() compares
 * against it.
 */
#include "platform/ui/input_field.hpp"

#include "platform/scene/world.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {

// Appends the accepted characters to `base`, which is itself kept unchecked. For an integer,
// "-1-2" on an empty base gives "-12", since a minus counts only in first place.
std::string InputField::filtered(std::string_view chars, std::string base) const {
  for (char c : chars) {
    if (character_limit > 0 && base.size() >= static_cast<std::size_t>(character_limit)) break;
    const bool digit = c >= '0' && c <= '9';
    switch (content_type) {
      case ContentType::standard:
        if (c == '\n' || c == '\r') continue;  // one line
        break;
      case ContentType::integer_number:
        if (!digit && !(c == '-' && base.empty())) continue;
        break;
      case ContentType::pin:
        if (!digit) continue;
        break;
    }
    base.push_back(c);
  }
  return base;
}

void InputField::change(std::string text, bool notify) {
  // Equal text ends here, so a handler that sets the same text again does not set off another
  // round of calls.
  if (text == text_) return;
  text_ = std::move(text);
  if (notify) on_value_changed.invoke(text_);
}

// Unlike typing and backspace, setting the text does not ask is_interactable(), so a locked field
// can still be filled.
void InputField::set_text(std::string text) { change(filtered(text, {}), true); }
void InputField::set_text_without_notify(std::string text) { change(filtered(text, {}), false); }

void InputField::type_text(std::string_view chars) {
  if (!is_interactable()) return;
  change(filtered(chars, text_), true);
}

void InputField::backspace() {
  if (!is_interactable() || text_.empty()) return;
  std::string t = text_;
  // Drop a whole UTF-8 sequence, not just its last byte.
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
  // The loop took only continuation bytes; this takes the lead byte or a plain ASCII one. For C3
  // A9 the loop drops A9 and this drops C3.
  if (!t.empty()) t.pop_back();
  change(std::move(t), true);
}

void InputField::end_edit() { on_end_edit.invoke(text_); }

bool InputField::click() {
  if (!is_interactable()) return false;
  if (auto* ui = world()->facility<UiSystem>()) ui->focus(this);
  return true;
}

bool InputField::focused() const {
  const UiSystem* ui = world() != nullptr ? world()->facility<UiSystem>() : nullptr;
  return ui != nullptr && ui->focused() == this;
}

void InputField::describe(TypeBuilder<InputField>& t) {
  describe_selectable(t);
  t.field<&InputField::text_>("text", "the entered text")
      .field<&InputField::placeholder>("placeholder", "hint shown while the text is empty")
      .shown_text()
      .field<&InputField::content_type>("content_type", "which characters the field takes")
      .field<&InputField::character_limit>("character_limit", "most characters it takes; 0 for no limit")
      .field<&InputField::on_value_changed>("onValueChanged", "handlers run with the text when it changes")
      .field<&InputField::on_end_edit>("onEndEdit", "handlers run with the text when editing ends")
      .handler<&InputField::set_text>("set_text");
}

}  // namespace bw
