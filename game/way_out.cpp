/*
 * Builds one table of scene object paths, on first use, and hands out the same read-only instance
 * afterwards.
 */
#include "game/way_out.hpp"

namespace brightwood {

const bw::WayOutRules& way_out_rules() {
  static const bw::WayOutRules rules = [] {
    bw::WayOutRules r;
    r.in_play = "/GameplayCanvas";
    r.pause_dialog = "/OverlayCanvas/PauseDialog";
    r.pause_ways_out = {"/OverlayCanvas/PauseDialog/Box/ResumeButton", "/OverlayCanvas/PauseDialog/Box/HomeButton"};
    // Repeats the first entry of pause_ways_out, so a renamed button must change in both. Below,
    // QuitConfirm sits under PauseDialog's path and therefore has to precede it.
    r.resume = "/OverlayCanvas/PauseDialog/Box/ResumeButton";
    // Topmost first: the first one shown is the screen the player answers.
    r.modals = {{"/OverlayCanvas/PauseDialog/QuitConfirm", false},
                {"/OverlayCanvas/PauseDialog", false},
                {"/OverlayCanvas/RevivePanel", false},
                {"/LevelEndCanvas/RateDialog", true},
                {"/LevelEndCanvas/LevelComplete", true},
                {"/LevelEndCanvas/LevelFailed", true}};
    return r;
  }();
  return rules;
}

}  // namespace brightwood
