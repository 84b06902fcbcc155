#pragma once
// Small shared pieces of the actor behaviours: switching optional objects, reading axes and
// preferences, tag tests and reaching the gameplay controller with a warning when it is absent.
#include <string_view>

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace brightwood::actors {

inline void set_active(const bw::Ref<bw::Object>& o, bool on) {
  if (bw::Object* obj = o.get()) obj->set_active(on);
}

inline void set_child_active(const bw::Ref<bw::Object>& o, std::size_t index, bool on) {
  if (bw::Object* obj = o.get())
    if (bw::Object* c = obj->child(index)) c->set_active(on);
}

inline float axis(const bw::World& w, std::string_view name) {
  const bw::Input* in = w.facility<bw::Input>();
  return in != nullptr ? in->get_axis(name) : 0.0f;
}

inline bw::Preferences& prefs(const bw::World& w) { return *w.facility<bw::Preferences>(); }

inline bool is_player(const bw::Contact& c) { return c.object != nullptr && c.compare_tag("Player"); }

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

// The gameplay controller, or nullptr with a warning naming the caller and the call.
inline Gameplay_Script_Handler* gsh_for(const bw::Behaviour& caller, std::string_view call) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  if (g == nullptr) bw::log_warning(caller.object()->path(), ": no gameplay controller for ", call);
  return g;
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
