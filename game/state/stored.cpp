/*
 * Reads saved numbers through one clamping helper, so a caller gets a usable value whatever the
 * store holds.
 */
#include "game/state/stored.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"

namespace brightwood::stored {

int int_in(const bw::Preferences& p, std::string_view key, int fallback, int lo, int hi) {
  // Raising hi to at least lo keeps the bounds valid for std::clamp: an empty list gives index() a
  // hi of -1, which becomes 0.
  return std::clamp(p.get_int(key, fallback), lo, std::max(lo, hi));
}

float volume(const bw::Preferences& p, std::string_view key, float fallback) {
  const float v = p.get_float(key, fallback);
  // NaN fails both comparisons in std::clamp and would come back unchanged, so it is tested first.
  return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f);
}

int coins(const bw::Preferences& p) { return int_in(p, Keys::totalCoins_Earned, 0, 0, std::numeric_limits<int>::max()); }

int add_coins(int balance, long long amount) {
  // Summed as long long: 2147483647 + 1 is clamped back to 2147483647 instead of overflowing int.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(balance) + amount, 0, std::numeric_limits<int>::max()));
}

int unlock_value(const bw::Preferences& p, int mode, int levels) {
  return int_in(p, Keys::unlockLevel_mode(mode), 1, 1, levels + 1);
}

int selected_level(const bw::Preferences& p, int mode, int levels) {
  return int_in(p, Keys::Selected_level_mode(mode), 1, 1, levels);
}

int index(const bw::Preferences& p, std::string_view key, int count) { return int_in(p, key, 0, 0, count - 1); }

}  // namespace brightwood::stored
