/*
 * Converts keys to names and back through one table indexed by enum value, so its order must match
 * Key.
 */
#include "platform/input/key.hpp"

#include <array>

namespace bw {
namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::count)> names = {
    "back", "space", "enter", "tab", "backspace", "left", "right", "up", "down", "shift",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "start"};
// clang-format on

}  // namespace

// Key::count and anything beyond it give "?".
std::string_view key_name(Key k) {
  const auto i = static_cast<std::size_t>(k);
  return i < names.size() ? names[i] : std::string_view("?");
}

// Exact, case-sensitive match: "a" is entry 10, which is Key::a.
std::optional<Key> key_from_name(std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace bw
