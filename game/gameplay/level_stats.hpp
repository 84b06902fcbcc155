#pragma once
#include <string>

namespace bw {
class World;
}

namespace brightwood {

// How a level went, for designers tuning its challenge: a walkthrough's run prints it when the
// level ends, as `level-stats: level=3-1 result=completed time=38.2 hands_on=9.4 countdown=70
// countdown_left=61` (game seconds; the countdown fields only where the level has one).
class LevelStats {
 public:
  // Once a frame: play begins when the player's controls (a joystick or a held button) can be
  // pressed after the last objective was put away.
  void watch(const bw::World& w, bool objective_shown);
  std::string line(const bw::World& w, int mode, int level, bool completed) const;

 private:
  double usable_since_ = -1;
  double hands_on_from_ = -1;
};

}  // namespace brightwood
