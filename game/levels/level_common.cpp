/*
 * Small helpers for level behaviours, with no state of their own. Those that act on an object do
 * nothing when given null, so a caller can pass in an unset reference's pointer unchecked. The
 * position in a list of secondary objectives lives in the caller's index.
 */
#include "game/levels/level_common.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/state/GameConstants.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood::levels {

void switch_off_volumes(bw::Object* o) {
  if (o == nullptr) return;
  // The cast picks out every kind of collider on this object; its children are not visited.
  for (const auto& b : o->behaviours())
    if (auto* c = dynamic_cast<bw::Collider*>(b.get())) c->set_enabled(false);
}

void set_animator_enabled(bw::Object* o, bool on) {
  if (o == nullptr) return;
  if (auto* a = o->get<bw::Animator>()) a->set_enabled(on);
}

void set_animator_bool(bw::Object* o, const char* name, bool value) {
  if (o == nullptr) return;
  if (auto* a = o->get<bw::Animator>()) a->set_bool(name, value);
}

void move_to(bw::Object* what, const bw::Object* where) {
  if (what == nullptr || where == nullptr) return;
  what->set_position(where->position());
  what->set_rotation(where->rotation());
}

// Any value other than 1 or 2 reads the third mode's flag.
bool mode_active(int mode) { return mode == 1 ? GameConstants::Mode1 : mode == 2 ? GameConstants::Mode2 : GameConstants::Mode3; }

bool show_next_secondary(const bw::Behaviour& caller, const std::vector<std::string>& list, int& id) {
  if (id < 0 || id >= static_cast<int>(list.size())) return false;
  if (Gameplay_Script_Handler* g = controller(caller, "ShowSecondaryObjective"))
    g->ShowSecondaryObjective(list[static_cast<std::size_t>(id)]);
  // The index moves on even when no controller was found, so that text is skipped, not retried.
  // With two texts, the calls at 0 and 1 return true and the call at 2 returns false.
  ++id;
  return true;
}

bool objective_shown() {
  const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  const bw::Object* dialog = g != nullptr ? g->objective_dailoug.get() : nullptr;
  return dialog != nullptr && dialog->active_in_hierarchy();
}

void check_dog_buttons(const Gameplay_Script_Handler& g, const std::vector<std::string>& names, const std::string& who,
                       bw::CheckContext& c) {
  // Without a Dogbuttons_anims object, each listed name is reported as an error.
  const bw::Object* buttons = g.Dogbuttons_anims.get();
  for (const std::string& name : names) {
    bool found = false;
    if (buttons != nullptr)
      for (const auto& b : buttons->children()) found = found || b->name() == name;
    if (!found) c.error("Dog_buttons", who + "'" + name + "' in Dog_buttons, which is none of the controller's Dogbuttons_anims");
  }
}

}  // namespace brightwood::levels
