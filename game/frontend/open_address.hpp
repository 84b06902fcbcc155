#pragma once
#include <string_view>

namespace bw {
class World;
}

namespace brightwood {

// Opens an outside page in the browser. Web addresses go as they are; a plain path such as
// "docs/privacy.html" names a page shipped with the game and is taken from beside the data
// folder (the repository root, or share/brightwood of an install), whatever the working directory is. The device
// refuses anything but http(s) and files under the game's docs/ folder.
bool open_address(bw::World* world, std::string_view address);

}  // namespace brightwood
