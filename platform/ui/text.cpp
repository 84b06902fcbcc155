/*
 * Keeps a label's English in text, and beside it at most one of a message with parts or a
 * typed-out string. Each setter clears the other form, and shown() picks typed words first, then
 * the message, then plain text.
 */
#include "platform/ui/text.hpp"

namespace bw {

void Text::set_message(std::string_view english, MessageArgs args) {
  Message m{std::string(english), {}};
  std::vector<MessageArg> as_written;
  for (const MessageArg& a : args) {
    m.parts.push_back({std::string(a.name), a.value, a.words});
    // The words flag is off here so that text stays English; the stored parts keep the real flag
    // for shown().
    as_written.push_back({a.name, a.value, false});
  }
  text = fill_message(english, as_written);
  typed_.reset();
  message_ = std::move(m);
}

void Text::set_typed(std::string english, std::string shown) {
  text = std::move(english);
  message_.reset();
  typed_ = std::move(shown);
}

std::string Text::shown() const {
  if (typed_) return *typed_;
  if (!message_) return tr(text);
  // Translated on each call, from the unfilled English, because the filled text would differ with
  // its values.
  const std::string out = tr(message_->english);
  // The same parts, in the order the translation asks for them.
  std::vector<MessageArg> args;
  for (const Part& p : message_->parts) args.push_back({p.name, p.value, p.words});
  return fill_message(out, args);
}

void Text::describe(TypeBuilder<Text>& t) {
  describe_graphic(t);
  t.field<&Text::text>("text", "the words shown, in English: the shown language's catalogue translates them")
      .shown_text()
      .field<&Text::font>("font", "font name; empty for the default font")
      .field<&Text::font_size>("font_size", "letter height in canvas units")
      .field<&Text::alignment>("alignment", "where the text sits in its rectangle")
      .handler<&Text::set_text>("set_text")
      .shown_text();
}

}  // namespace bw
