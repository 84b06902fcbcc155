#pragma once
#include <filesystem>

namespace bw {

// The game's data folder (scenes, templates), for whoever needs a file in it or beside it
// without the whole engine: world.facility<DataRoot>().
struct DataRoot {
  std::filesystem::path folder;

  // A path beside the data folder, in the folder that holds it (the game's docs/ are there).
  std::filesystem::path beside(const std::filesystem::path& relative) const { return folder.parent_path() / relative; }
};

}  // namespace bw
