#pragma once
#include <span>
#include <string_view>

#include "platform/input/key.hpp"

namespace brightwood {

// Every gameplay action a player can put on another key, in the order the key settings list
// them. The movement and turning ones are the engine's (the keyboard moves the on-screen
// joystick with them); the game defines the rest at start-up with these defaults.
struct KeyAction {
  std::string_view action;
  std::string_view label;
  bw::Key default_key;
};

inline constexpr KeyAction key_actions_table[] = {
    {"move_forward", "Forward", bw::Key::w},
    {"move_back", "Back", bw::Key::s},
    {"move_left", "Left", bw::Key::a},
    {"move_right", "Right", bw::Key::d},
    {"turn_left", "Turn left", bw::Key::q},
    {"turn_right", "Turn right", bw::Key::e},
    {"jump", "Jump", bw::Key::space},
    {"bark", "Bark", bw::Key::b},
    {"dog_jump", "Dog jump", bw::Key::j},
    {"lie_down", "Lie down", bw::Key::l},
    {"hit", "Hit", bw::Key::h},
    {"attack", "Attack", bw::Key::k},
};

inline std::span<const KeyAction> key_actions() { return key_actions_table; }

}  // namespace brightwood
