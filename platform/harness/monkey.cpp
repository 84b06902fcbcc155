/*
 * Plays the game through a Harness with seeded random commands until the game time asked for is up
 * or something fails. run() loops: step_lines() draws one move from what is shown at that moment,
 * and each line of it is appended to script_, run as a one-line script and checked. The draws
 * share state_, so adding, dropping or reordering one changes the rest of the play for a given
 * seed. script_ is locked and frames_ is atomic because another thread may read them during the
 * play.
 */
#include "platform/harness/monkey.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>

#include "platform/harness/harness.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {
namespace {

// Keys a player might hit in a level or a mini-game, beside the back key.
constexpr const char* keys[] = {"space", "enter", "b", "j", "l", "h", "k", "q", "e", "backspace", "tab",
                                "0",     "1",     "2", "3", "4", "5", "6", "7", "8", "9"};

// Two decimals are all the script carries, and the play runs that same text, so a replay gets the
// rounded value and not the drawn one.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Quotes a path holding a blank, a tab, a quote, a backslash or a hash, so that it stays one word:
// Menu/Big "Go" becomes "Menu/Big \"Go\"".
std::string script_word(const std::string& path) {
  if (path.find_first_of(" \t\"\\#") == std::string::npos) return path;
  std::string q = "\"";
  for (const char c : path) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

}  // namespace

Monkey::Monkey(Harness& h, MonkeyOptions options)
    : h_(h), options_(std::move(options)), state_(options_.seed), script_(options_.header) {}

// SplitMix64: the same numbers from a seed on every machine and library.
std::uint64_t Monkey::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The top 53 bits of a draw, as many as a double holds exactly, times 2^-53 give a fraction from 0
// up to but not including 1.
double Monkey::uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53; }

std::vector<std::string> Monkey::pressable() const {
  std::vector<std::string> paths;
  for (const Selectable* s : h_.world().find_behaviours<Selectable>()) {
    if (!s->active_and_enabled()) continue;
    std::string path = s->object()->path();
    if (h_.can_press(path)) paths.push_back(std::move(path));
  }
  // Sorted, so that a draw picks by path and not by the order the world lists its controls in; a
  // path shared by several controls counts once.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

std::vector<std::string> Monkey::destinations() const {
  std::vector<std::string> paths;
  const Object* root = options_.walk_root.empty() ? nullptr : h_.find(options_.walk_root);
  if (root == nullptr || !root->active_in_hierarchy()) return paths;
  // Parents come before their children, and a hidden object hides its whole subtree; the root
  // itself is no destination.
  const std::function<void(const Object&)> visit = [&](const Object& o) {
    for (const auto& c : o.children())
      if (c->active_in_hierarchy()) {
        paths.push_back(c->path());
        visit(*c);
      }
  };
  visit(*root);
  return paths;
}

std::vector<std::string> Monkey::step_lines() {
  // Mostly watched to its end (it pays out after a few seconds), sometimes closed early.
  if (h_.ads().showing()) {
    if (next() % 4 == 0 || h_.ads().watch_seconds_left() <= 0) return {"close-ad"};
    return {"wait " + number(uniform(1, 4))};
  }
  const auto controls = pressable();
  const std::uint64_t roll = next() % 100;
  // With nothing to press, a roll below 50 falls through to the stick, whose share then grows from
  // 12 to 62 in 100.
  if (roll < 50 && !controls.empty()) return {"press " + script_word(controls[next() % controls.size()])};
  if (roll < 62) {
    const double x = uniform(-1, 1), y = uniform(-1, 1);
    // The closing zeros matter: without them the stick would stay pushed into the steps that
    // follow.
    return {"axis Horizontal " + number(x), "axis Vertical " + number(y), "wait " + number(uniform(0.3, 4)), "axis Horizontal 0",
            "axis Vertical 0"};
  }
  if (roll < 68) return {"axis \"Mouse X\" " + number(uniform(-15, 15)), "wait " + number(uniform(0.1, 1)), "axis \"Mouse X\" 0"};
  if (roll < 80) return {std::string("key ") + keys[next() % std::size(keys)]};
  if (roll < 85) return {"key back"};
  // Rolls 85 to 92 outside a level, or with no place shown, end in the plain wait below.
  if (roll < 93 && level_in_play(h_, options_.rules)) {
    const auto places = destinations();
    if (!places.empty()) return {"walk-toward " + script_word(places[next() % places.size()]) + " 15"};
  }
  return {"wait " + number(uniform(0.1, 3))};
}

std::string Monkey::script() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return script_;
}

MonkeyResult Monkey::run() {
  MonkeyResult result;
  const double frame_time = h_.frame_time();
  const std::int64_t first_frame = h_.world().time().frame;
  double last_way_on = 0;
  std::int64_t scenes = h_.world().scenes_loaded();
  auto line = static_cast<int>(std::count(options_.header.begin(), options_.header.end(), '\n'));
  const auto played = [&] { return static_cast<double>(h_.world().time().frame - first_frame) * frame_time; };
  // Looked at only between steps, so the last step may run past the limit.
  while (played() < options_.seconds) {
    ++result.steps;
    for (const std::string& text : step_lines()) {
      {
        // Written before the line runs, so a line that hangs is already in the script; the lock is
        // released before the run, or script() would block for as long as the hang.
        std::lock_guard<std::mutex> lock(mutex_);
        script_ += text + "\n";
      }
      ++line;
      const std::int64_t before = h_.world().time().frame;
      ScriptResult r;
      try {
        r = run_script(h_, text, {}, [&](const ScriptCommand&) {
          if (h_.world().time().frame == before) return std::string("no frame ran");
          return check_way_out(h_, options_.rules);
        });
      } catch (const std::exception& e) {
        r = ScriptResult{false, 1, std::string("an exception: ") + e.what()};
      }
      // Moves once per line, by all the frames that line ran, and not during it.
      frames_.store(h_.world().time().frame - first_frame);
      if (!r.ok) {
        // The message names line 1 of the one-line script: give the line of the whole play.
        std::string why = r.message;
        if (why.rfind("line 1: ", 0) == 0) why = why.substr(8);
        result.ok = false;
        result.message = "line " + std::to_string(line) + ": " + why;
        return result;
      }
    }
    // Compared once per step, so several loads within one step add at most one level.
    if (h_.world().scenes_loaded() != scenes) {
      scenes = h_.world().scenes_loaded();
      if (h_.active(options_.rules.in_play)) ++result.levels;
    }
    if (h_.ads().showing() || level_in_play(h_, options_.rules) || !pressable().empty()) last_way_on = played();
    const double stranded = played() - last_way_on;
    // With the default 30 s, a way on last seen at 12 s fails the play at the first step ending at
    // 42 s or later.
    if (stranded >= options_.stranded_seconds) {
      result.ok = false;
      result.message = "line " + std::to_string(line) + ": no way on for " + format_seconds(options_.stranded_seconds) +
                       ": no level in play, nothing to press, no advertisement to close";
      return result;
    }
  }
  return result;
}

}  // namespace bw
