#pragma once
// Small shared pieces of the actor behaviours: switching children, reading axes and
// preferences, finding objects by name and switching colliders (the game kit holds the rest).
#include <string_view>

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/kit/kit.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace brightwood::actors {

inline float axis(const bw::World& w, std::string_view name) {
  const bw::Input* in = w.facility<bw::Input>();
  return in != nullptr ? in->get_axis(name) : 0.0f;
}

inline bw::Preferences& prefs(const bw::World& w) { return *w.facility<bw::Preferences>(); }

// The first object of that name in the scene, searched depth first.
inline bw::Object* find_named(bw::Object& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (const auto& c : o.children())
    if (bw::Object* f = find_named(*c, name)) return f;
  return nullptr;
}
inline bw::Object* find_named(const bw::World& w, std::string_view name) {
  for (const auto& r : w.roots())
    if (bw::Object* f = find_named(*r, name)) return f;
  return nullptr;
}

// Turns the first collider of type C on the object on or off; false when it has none.
template <typename C>
bool switch_collider(bw::Object* o, bool on) {
  C* c = o != nullptr ? o->get<C>() : nullptr;
  if (c == nullptr) return false;
  c->set_enabled(on);
  return true;
}

}  // namespace brightwood::actors
