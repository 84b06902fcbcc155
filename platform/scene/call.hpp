#pragma once
// Typed calls between behaviours of different areas. The target is a `static inline Ref<T>`
// of its real type (or a listener interface of the caller's area); when nothing answers, the
// call is named in a warning instead of doing nothing in silence.
//
//   bw::call_instance(this, AdsController::AdUtility, "AdsController.AdUtility.ShowRewardedAd",
//                     [&](AdsController& ads) { ads.ShowRewardedAd(this); });
//
// or, where the caller looks its target up itself:
//
//   if (auto* l = Level_Model_Destruction::instance.get()) l->Skip();
//   else bw::warn_unanswered(this, "Level_Model_Destruction.instance.Skip");
#include <string_view>

#include "platform/scene/ref.hpp"

namespace bw {

class Behaviour;

// "<caller's object path>: nothing answers <call>", as a warning; caller may be null.
void warn_unanswered(const Behaviour* caller, std::string_view call);

// Runs f(target) when the instance is alive; otherwise warns naming the call. True when answered.
template <typename T, typename F>
bool call_instance(const Behaviour* caller, const Ref<T>& instance, std::string_view call, F&& f) {
  if (T* target = instance.get()) {
    f(*target);
    return true;
  }
  warn_unanswered(caller, call);
  return false;
}

}  // namespace bw
