#pragma once

namespace brightwood {

// Forgets what the game keeps for the life of the process (global instances, the mode flags,
// the advertising state), as a restart of the program would. Tests call it before each run of
// the game; the game itself never does.
void reset_process_state();

}  // namespace brightwood
