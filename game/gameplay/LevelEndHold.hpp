#pragma once

namespace brightwood {

// A scene of a level that the level-complete panel waits for while it plays (an ending dialogue
// whose lines the panel would cover). Implemented by behaviours of other areas.
class LevelEndHold {
 public:
  virtual ~LevelEndHold() = default;
  virtual bool holds_level_end() const = 0;
};

}  // namespace brightwood
