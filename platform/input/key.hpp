#pragma once
#include <optional>
#include <string_view>

namespace bw {

// Keys the game and the desktop build read. `back` is the device back key (Escape on a desktop);
// `start` is a controller's Start (it pauses a level).
// clang-format off
enum class Key : unsigned char {
  back, space, enter, tab, backspace, left, right, up, down, shift,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  num0, num1, num2, num3, num4, num5, num6, num7, num8, num9, start,
  count
};
// clang-format on

// "back", "space", "a", "0", ...
std::string_view key_name(Key k);
std::optional<Key> key_from_name(std::string_view name);

}  // namespace bw
