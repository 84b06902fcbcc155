#pragma once
// The game's small shared verbs, for every area: showing and hiding, who is the player, the
// singletons found with one warning wording, and the sound manager. Light on purpose: behaviour
// headers and files include it freely.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/scene/call.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
struct Contact;
}

namespace brightwood {

class SoundManager_Script;

namespace kit {

// An empty reference is skipped, so one script serves scenes that leave some pieces out.
void set_active(const bw::Ref<bw::Object>& o, bool on);
void set_all_active(const std::vector<bw::Ref<bw::Object>>& list, bool on);
// Child `index` of `o`, when both are there.
void set_child_active(const bw::Ref<bw::Object>& o, std::size_t index, bool on);
bool is_player(const bw::Contact& c);

// The live instance behind `ref`, or nullptr with the one warning for a missing target,
// "<caller's object path>: nothing answers <call>"; name the call as Type.instance.method.
template <typename T>
T* find(const bw::Behaviour& caller, const bw::Ref<T>& ref, std::string_view call) {
  T* target = ref.get();
  if (target == nullptr) bw::warn_unanswered(&caller, call);
  return target;
}

// The sound manager, or nullptr: a scene without one plays no sound and says nothing.
SoundManager_Script* sound();
// The button click, when the sound manager is there.
void click();

}  // namespace kit
}  // namespace brightwood
