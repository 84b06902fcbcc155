#pragma once
#include <string>
#include <vector>

namespace bw {

// What a player must always be able to do, by object paths of the game's screens. A modal is a
// panel that takes over the screen (the pause dialog, a level-end panel): while one is shown, the
// first shown in `modals` is the player's way on, so its shown buttons must be reachable by a
// press and, where `see_through_none` is set, nothing opaque may be drawn over it. With no modal
// shown and `in_play` shown, a level is in play: the back key must open `pause_dialog` with
// every one of `pause_ways_out` reachable, and pressing `resume` must close it again.
struct WayOutRules {
  struct Modal {
    std::string path;
    bool see_through_none = false;  // nothing opaque may lie over it (the level-end panels)
  };
  std::string in_play;
  std::string pause_dialog;
  std::vector<std::string> pause_ways_out;
  std::string resume;
  std::vector<Modal> modals;
};

}  // namespace bw
