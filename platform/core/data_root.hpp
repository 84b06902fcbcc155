#pragma once
#include <filesystem>

namespace bw {

// The game's data folder, the first of: `given` (the command line's --data), $BRIGHTWOOD_DATA,
// the folder installed beside the executable (found from the executable's own path, so a moved
// install keeps working), the data folder of the checkout it was built from. With none there,
// the installed place, so a message names where the data was expected.
std::filesystem::path find_data_root(const std::filesystem::path& given = {});

// Everything else the game ships sits beside the data folder, as in the checkout and in an
// install: `shipped_file(root, "docs/privacy.html")`.
std::filesystem::path shipped_file(const std::filesystem::path& data_root, const std::filesystem::path& relative);

// The data folder as a facility of the world, for whoever needs a file in it or beside it
// without the whole engine: world.facility<DataRoot>().
struct DataRoot {
  std::filesystem::path folder;

  // A file the game ships beside its data (the game's docs/ are there).
  std::filesystem::path beside(const std::filesystem::path& relative) const { return shipped_file(folder, relative); }
};

}  // namespace bw
