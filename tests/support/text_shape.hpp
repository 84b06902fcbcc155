#pragma once
#include <cctype>
#include <string_view>

namespace bw::testing {

// '#' stands for one digit. (std::regex trips GCC 12's uninitialised warnings under ASan.)
inline bool matches_shape(std::string_view text, std::string_view shape) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace bw::testing
