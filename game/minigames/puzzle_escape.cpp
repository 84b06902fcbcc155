/*
 * Judges a picture choice by its index. select_shadow shows the mark of the chosen option, then
 * starts rightChoice for option 2 or wrongChoice for the others.
 */
#include "game/minigames/puzzle_escape.hpp"

#include "game/minigames/minigame_util.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using kit::set_active;

void puzzle_escape::select_shadow(int option) {
  // The check comes before any indexing, and wrongChoice relies on it when it uses the same option
  // again after its wait.
  if (option < 0 || option >= static_cast<int>(select.size())) {
    bw::log_warning(object()->path(), ": select_shadow(", option, ") has no option of that number");
    return;
  }
  set_active(select[static_cast<std::size_t>(option)], true);
  start_sequence(option == 2 ? rightChoice() : wrongChoice(option));
}

bw::Sequence puzzle_escape::rightChoice() {
  co_await bw::wait(1);
  // The cutscene is switched on before this object switches itself off.
  set_active(cutscene, true);
  object()->set_active(false);
}

bw::Sequence puzzle_escape::wrongChoice(int option) {
  minigame::play(audioS);
  co_await bw::wait(2);
  // All wrong options share one sound: with choices at 0 s and 1 s it is stopped at 2 s, while the
  // second mark stays until 3 s.
  minigame::stop(audioS);
  set_active(select[static_cast<std::size_t>(option)], false);
}

void puzzle_escape::describe(bw::TypeBuilder<puzzle_escape>& t) {
  t.field<&puzzle_escape::select>("select", "selection mark of each option, by option index")
      .field<&puzzle_escape::audioS>("audioS", "wrong-choice sound")
      .field<&puzzle_escape::cutscene>("cutscene", "cutscene started by the right choice (option 2)")
      .handler<&puzzle_escape::select_shadow>("select_shadow");
}

BW_REGISTER_TYPE(puzzle_escape);

}  // namespace brightwood
