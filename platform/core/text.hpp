#pragma once
// Small text helpers for names matched whatever their spelling.
#include <cctype>
#include <string>
#include <string_view>

namespace bw {

// `s` in lower case (ASCII letters only: names, not prose).
inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

inline bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

}  // namespace bw
