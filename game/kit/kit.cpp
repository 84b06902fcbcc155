/*
 * Switches objects on and off, recognises the player and plays the click without callers testing
 * for null first: an empty reference, a missing child or an absent sound manager simply makes the
 * call do nothing.
 */
#include "game/kit/kit.hpp"

#include "game/audio/SoundManager_Script.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/object.hpp"

namespace brightwood::kit {

void set_active(const bw::Ref<bw::Object>& o, bool on) {
  if (bw::Object* obj = o.get()) obj->set_active(on);
}

void set_all_active(const std::vector<bw::Ref<bw::Object>>& list, bool on) {
  for (const auto& o : list) set_active(o, on);
}

void set_child_active(const bw::Ref<bw::Object>& o, std::size_t index, bool on) {
  if (bw::Object* obj = o.get())
    if (bw::Object* c = obj->child(index)) c->set_active(on);
}

bool is_player(const bw::Contact& c) { return c.object != nullptr && c.compare_tag("Player"); }

// Can be null, so callers test the result before playing anything.
SoundManager_Script* sound() { return SoundManager_Script::_instance.get(); }

void click() {
  if (SoundManager_Script* s = sound()) s->buttonClickSound();
}

}  // namespace brightwood::kit
