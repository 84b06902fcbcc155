// Walking and driving to an object through the player's inputs only.
#include "platform/harness/harness.hpp"

namespace bw {

MoveResult Harness::walk_to(const std::string& path, double) { return {false, "walk-to " + path + ": not available"}; }
MoveResult Harness::drive_to(const std::string& path, double) { return {false, "drive-to " + path + ": not available"}; }

}  // namespace bw
