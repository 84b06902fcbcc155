#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Whoever shows the menu's loading screen (the menu controller) while the garage starts a
// level. Kept here so the garage needs nothing from the front end.
class LoadingScreenHost {
 public:
  virtual ~LoadingScreenHost() = default;
  virtual void show_loading_screen() = 0;

  // The behaviour that implements this interface, set when it wakes.
  static inline bw::Ref<bw::Behaviour> host;
  static LoadingScreenHost* current() { return dynamic_cast<LoadingScreenHost*>(host.get()); }
};

}  // namespace brightwood
