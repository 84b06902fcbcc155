#pragma once
#include <string_view>

namespace bw {
class Preferences;
}

namespace brightwood::stored {

// Numbers from the store come from a file anyone can edit, an older build or a bad write: each
// is read into the range the game can use, and each sum written back is checked, so no value
// locks level 1, overflows or shows a negative balance.

// `key` as an int from `lo` to `hi` (`fallback` when absent).
int int_in(const bw::Preferences& p, std::string_view key, int fallback, int lo, int hi);
// `key` as a volume from 0 to 1 (`fallback` when absent or not a number).
float volume(const bw::Preferences& p, std::string_view key, float fallback);

// The coin balance ("totalCoins_Earned"): 0 or more.
int coins(const bw::Preferences& p);
// `balance` plus `amount` (which may be negative), kept from 0 to the largest int.
int add_coins(int balance, long long amount);

// A mode's unlock value: from 1 (the first level open) to one past its `levels` levels, where
// completing the last level leaves it.
int unlock_value(const bw::Preferences& p, int mode, int levels);
// A mode's selected level: from 1 to `levels`.
int selected_level(const bw::Preferences& p, int mode, int levels);
// A position in a list of `count` (a hat, a pair of glasses): 0 to count - 1, 0 for none.
int index(const bw::Preferences& p, std::string_view key, int count);

}  // namespace brightwood::stored
