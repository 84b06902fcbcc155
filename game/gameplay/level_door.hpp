#pragma once
// The typed doors between the gameplay controller and the level models: declared here, beside
// the controller, and implemented by the level models, so the controller includes no level file.
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class CheckContext;
}

namespace brightwood {

class Gameplay_Script_Handler;

// The flag a watcher raises when the player is caught. The gameplay controller polls it every
// frame, fails the level and clears it, so one raise is one failure call. The watcher's own
// class may alias it: `static inline bool& isFailed = LevelFailSource::isFailed;`.
struct LevelFailSource {
  static inline bool isFailed = false;
};

// A level's model as the controller sees it.
class LevelDoor {
 public:
  // The model whose intro the skip button ends: a behaviour that is a LevelDoor, set when it wakes.
  static inline bw::Ref<bw::Behaviour> skippable;

  // The skip button: the intro ends where it stands.
  virtual void Skip() {}
  // Checks of the controller's objects that this level drives (check-data runs them on the
  // controller, which knows its levels); `level` is the model's object.
  virtual void check_controller(const Gameplay_Script_Handler&, const bw::Object& /*level*/, bw::CheckContext&) const {}

 protected:
  ~LevelDoor() = default;
};

// A level's countdown as the controller's figures read it.
class LevelCountdown {
 public:
  // The value it first counted down from; -1 before it ran.
  virtual float started_with() const = 0;
  virtual float seconds_left() const = 0;

 protected:
  ~LevelCountdown() = default;
};

}  // namespace brightwood
