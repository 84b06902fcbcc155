#include "game/gameplay/level_stats.hpp"

#include <algorithm>
#include <cstdio>

#include "game/gameplay/level_door.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/hold_button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/ui_system.hpp"

namespace brightwood {
namespace {

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

}  // namespace

void LevelStats::watch(const bw::World& w, bool objective_shown) {
  // An objective put up again (the level's own after the greeting) starts play anew.
  if (objective_shown) {
    hands_on_from_ = usable_since_ = -1;
    return;
  }
  if (hands_on_from_ >= 0) return;
  const bw::UiSystem* ui = w.facility<bw::UiSystem>();
  auto reached = [&](const auto& controls) {
    return std::any_of(controls.begin(), controls.end(), [&](const auto* c) { return ui->reaches(*c); });
  };
  const bool usable = ui != nullptr && (reached(w.template find_behaviours<bw::Joystick>()) ||
                                        reached(w.template find_behaviours<bw::HoldButton>()));
  const double now = w.time().time;
  if (!usable) {
    usable_since_ = -1;
    return;
  }
  if (usable_since_ < 0) usable_since_ = now;
  // Half a second in a row: the frame between the loading screen and the objective is no play.
  if (now - usable_since_ >= 0.5) hands_on_from_ = usable_since_;
}

std::string LevelStats::line(const bw::World& w, int mode, int level, bool completed) const {
  const double now = w.time().time;
  std::string s = "level=" + std::to_string(mode) + "-" + std::to_string(level) +
                  " result=" + (completed ? "completed" : "failed") + " time=" + seconds(now) +
                  " hands_on=" + seconds(hands_on_from_ >= 0 ? now - hands_on_from_ : 0);
  // The level's own countdown: the first that ran, stopped since or not.
  for (const LevelCountdown* c : w.find_behaviours<LevelCountdown>(true))
    if (c->started_with() >= 0) {
      s += " countdown=" + seconds(c->started_with()) + " countdown_left=" + seconds(c->seconds_left());
      break;
    }
  return s;
}

}  // namespace brightwood
