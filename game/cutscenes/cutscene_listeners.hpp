#pragma once
// What the cutscenes ask of other areas' behaviours, without knowing their types.
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The level script that shows the next task when a found object's cutscene ends (the mother's
// level script). It derives from bw::Behaviour and this, and sets `current` to itself on awake.
class LevelTaskListener {
 public:
  virtual ~LevelTaskListener() = default;
  virtual void ShowTask() = 0;
  static inline bw::Ref<bw::Behaviour> current;
};

// A behaviour that walks its dog straight ahead while enabled (the dog shop's walk to the
// counter); the dog-shop cutscene enables and disables every one it finds on the dog.
class ForwardWalker {
 public:
  virtual ~ForwardWalker() = default;
};

}  // namespace brightwood
