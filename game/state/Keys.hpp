#pragma once
#include <string>
#include <string_view>

// Every preferences key of the game, in one place. Keys that end in a number are built with
// Keys::numbered(): the prefix, then the number in decimal without leading zeros, then an
// optional suffix ("char_unlock" + 2 -> "char_unlock2"; "Car" + 3 + " Color" -> "Car3 Color").
namespace brightwood::Keys {

// int, default 1 (0 in the next button's comparison): the level started in each mode.
inline constexpr std::string_view Selected_level_mode1 = "Selected_level_mode1";
inline constexpr std::string_view Selected_level_mode2 = "Selected_level_mode2";
inline constexpr std::string_view Selected_level_mode3 = "Selected_level_mode3";
// int, default 1 (0 in the all-open and dog tests): the highest level the player may start.
inline constexpr std::string_view unlockLevel_mode1 = "unlockLevel_mode1";
inline constexpr std::string_view unlockLevel_mode2 = "unlockLevel_mode2";
inline constexpr std::string_view unlockLevel_mode3 = "unlockLevel_mode3";

// int, default 0: index of the dog the player picked.
inline constexpr std::string_view SelectedDog = "SelectedDog";
// int, default 0: "char_unlock" + dog index, 1 when that dog is open.
inline constexpr std::string_view char_unlock = "char_unlock";
// int, default 0: 1 once the unlock announcement of dog 1, 2 or 3 was shown.
inline constexpr std::string_view unlockLevel_Dog1_Dialoge = "unlockLevel_Dog1_Dialoge";
inline constexpr std::string_view unlockLevel_Dog2_Dialoge = "unlockLevel_Dog2_Dialoge";
inline constexpr std::string_view unlockLevel_Dog3_Dialoge = "unlockLevel_Dog3_Dialoge";
// int, default 0: "CURRENT_HAT_" / "CURRENT_GLASSES_" + character id, the accessory index.
inline constexpr std::string_view CURRENT_HAT_ = "CURRENT_HAT_";
inline constexpr std::string_view CURRENT_GLASSES_ = "CURRENT_GLASSES_";

// int, default 0: the dress selection has been opened before.
inline constexpr std::string_view dressSelectionFT = "dressSelectionFT";
// int, default 0: "s" / "b" + set number 1..4, 1 when that top or bottom is open.
inline constexpr std::string_view dress_top = "s";
inline constexpr std::string_view dress_bottom = "b";

// int, default 0: "Car" + car id (owned) and "Car" + car id + " Color" (colour picked once).
inline constexpr std::string_view Car = "Car";
inline constexpr std::string_view Car_Color_suffix = " Color";
// int, default 0: the car the garage last started the game with; the gameplay's player car
// takes its model. "Car" + car id + " Paint", int, default -1: the colour picked in that car's
// picker (an index into the picker's colours); -1 keeps the car's own colour.
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view Car_Paint_suffix = " Paint";
// int, default 0: the coin balance after a purchase or a coin reward.
inline constexpr std::string_view totalCoins_Earned = "totalCoins_Earned";
// int, default 500: read by the destruction levels, written by nothing.
inline constexpr std::string_view Coins = "Coins";

// float, default 1.0 / 0.4: master and music volume, written by the sound manager's sliders.
inline constexpr std::string_view savedVolume = "savedVolume";
inline constexpr std::string_view savedMusicVolume = "savedMusicVolume";
inline constexpr float savedVolume_default = 1.0f;
inline constexpr float savedMusicVolume_default = 0.4f;
// float, default 1.0: the volumes of the effects, voices and ambience groups (music's is
// savedMusicVolume), written by the sound manager's change*Volume handlers.
inline constexpr std::string_view savedEffectsVolume = "savedEffectsVolume";
inline constexpr std::string_view savedVoicesVolume = "savedVoicesVolume";
inline constexpr std::string_view savedAmbienceVolume = "savedAmbienceVolume";
inline constexpr float savedGroupVolume_default = 1.0f;

// int, default 0: 1 once the consent dialog was answered, yes or no.
inline constexpr std::string_view ConsentAccepted = "ConsentAccepted";
// int, absent until answered: the answer itself, 1 = yes, 0 = no. Every later start initialises
// the advertising controller with it, so a "No" stays a "No".
inline constexpr std::string_view ConsentAnswer = "ConsentAnswer";

// The settings screen's choices, each absent until the player makes it (then the program's
// start leaves that setting as the command line or the engine has it).
// int 1 to 3: the graphics choice (LOW, MEDIUM, HIGH).
inline constexpr std::string_view QualityChoice = "QualityChoice";
// int 0 or 1: full screen.
inline constexpr std::string_view Fullscreen = "Fullscreen";
// int: the window size, an index into the settings screen's sizes.
inline constexpr std::string_view WindowSize = "WindowSize";
// int 0 to 2: the text size step.
inline constexpr std::string_view TextSize = "TextSize";
inline constexpr std::string_view Language = "Language";  // a catalogue's code, "en", or none: the system's
// int, default 1: silent while the window is behind another or minimised.
inline constexpr std::string_view MuteUnfocused = "MuteUnfocused";
// string: "Key_" + action, the key name the player put the action on ("b").
inline std::string Key_action(std::string_view action) { return "Key_" + std::string(action); }

// Messages from the gameplay scene to the next menu start; the menu deletes each after use.
// int, default 0: 1 sends the menu straight to the second mode's level selection.
inline constexpr std::string_view Direct_mode2 = "Direct_mode2";
// string, default empty: "Yes" opens the third mode's level selection instead of the main menu.
inline constexpr std::string_view Coming_GP = "Coming_GP";
inline constexpr std::string_view Coming_GP_yes = "Yes";

// int, default 0: 1 once the opening cutscene of the first mode's first level has started.
inline constexpr std::string_view firstscene = "firstscene";
// int, default 0: 1 after a watcher passed an "Exit" volume.
inline constexpr std::string_view escape = "escape";
// int, default 0: 1 while the on-screen joystick is held (kept up to date by the touch input).
inline constexpr std::string_view ispressing = "ispressing";

inline std::string numbered(std::string_view prefix, int number, std::string_view suffix = {}) {
  std::string key(prefix);
  key += std::to_string(number);
  key += suffix;
  return key;
}

// Per-mode keys by mode number 1..3: "Selected_level_mode" + mode, "unlockLevel_mode" + mode.
inline std::string Selected_level_mode(int mode) { return numbered("Selected_level_mode", mode); }
inline std::string unlockLevel_mode(int mode) { return numbered("unlockLevel_mode", mode); }
inline std::string char_unlock_of(int dog) { return numbered(char_unlock, dog); }
inline std::string hat_of(int character) { return numbered(CURRENT_HAT_, character); }
inline std::string glasses_of(int character) { return numbered(CURRENT_GLASSES_, character); }
inline std::string car_owned(int car) { return numbered(Car, car); }
inline std::string car_color(int car) { return numbered(Car, car, Car_Color_suffix); }
inline std::string car_paint(int car) { return numbered(Car, car, Car_Paint_suffix); }
inline std::string dress_top_of(int set) { return numbered(dress_top, set); }
inline std::string dress_bottom_of(int set) { return numbered(dress_bottom, set); }

}  // namespace brightwood::Keys
