#pragma once

namespace brightwood {

// The flag a watcher raises when the player is caught. The gameplay controller polls it every
// frame, fails the level and clears it, so one raise is one failure call. The watcher's own
// class may alias it: `static inline bool& isFailed = LevelFailSource::isFailed;`.
struct LevelFailSource {
  static inline bool isFailed = false;
};

}  // namespace brightwood
