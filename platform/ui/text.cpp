#include "platform/ui/text.hpp"

namespace bw {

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
