#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/harness/way_out.hpp"

namespace bw {

class Harness;

// A player who presses at random: on whatever control is shown and reachable, the stick, the
// look drag, keys, the back key, an advertisement's close. Every input is a line of the command
// language run as a script runs it, so the lines so far replay the play exactly (with the same
// seed, from a fresh player folder). After each step the way-out rule is checked, frames must
// have advanced, and some way on must be there: a level in play, a control to press or an
// advertisement to close.
struct MonkeyOptions {
  std::uint64_t seed = 1;
  double seconds = 60;  // of game time
  WayOutRules rules;
  double stranded_seconds = 30;  // this long with no way on is a dead end
  std::string header;            // comment lines the script starts with (counted in line numbers)
  std::string walk_root;         // in a level, now and then walk towards a shown object under it
};

struct MonkeyResult {
  bool ok = true;
  std::string message;  // what went wrong, with the line that met it
  int steps = 0;
  int levels = 0;  // loads of the scene `rules.in_play` lives in
};

class Monkey {
 public:
  Monkey(Harness& h, MonkeyOptions options);
  // Plays from the harness's present state (usually just started at the splash).
  MonkeyResult run();
  // The inputs so far as a command script; safe from another thread (a watchdog's).
  std::string script() const;
  // Frames run so far; a watchdog sees a hang when it stops moving.
  std::int64_t frames() const { return frames_.load(); }

 private:
  std::uint64_t next();
  double uniform(double lo, double hi);
  std::vector<std::string> step_lines();
  std::vector<std::string> pressable() const;
  std::vector<std::string> destinations() const;

  Harness& h_;
  MonkeyOptions options_;
  std::uint64_t state_;
  mutable std::mutex mutex_;
  std::string script_;
  std::atomic<std::int64_t> frames_{0};
};

}  // namespace bw
