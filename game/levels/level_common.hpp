#pragma once
// Small helpers the level behaviours share: the trigger volumes that switch themselves off,
// animators, placing, modes and the secondary objectives (the game kit holds the rest).
#include <string>
#include <vector>

#include "game/kit/kit.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
struct Contact;
class CheckContext;
}  // namespace bw

namespace brightwood {

class Gameplay_Script_Handler;

namespace levels {

// Switches off the trigger volumes (every collider) on `o`; the object stays active.
void switch_off_volumes(bw::Object* o);
// Enables or disables the animation controller on `o`.
void set_animator_enabled(bw::Object* o, bool on);
void set_animator_bool(bw::Object* o, const char* name, bool value);
// Copies position and rotation.
void move_to(bw::Object* what, const bw::Object* where);
bool mode_active(int mode);
// Shows `list[id]` in the controller's secondary-objective banner and advances `id`; false past the end.
bool show_next_secondary(const bw::Behaviour& caller, const std::vector<std::string>& list, int& id);
// The objective dialog is on screen (its OK not yet pressed); an intro waits for it to close, so
// the player sees the intro from its first line.
bool objective_shown();
// check-data: each name of a level's Dog_buttons is one of the controller's dog buttons.
void check_dog_buttons(const Gameplay_Script_Handler& g, const std::vector<std::string>& names, const std::string& who,
                       bw::CheckContext& c);

}  // namespace levels
}  // namespace brightwood
