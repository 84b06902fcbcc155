// Feeds arbitrary bytes to the scene loader as a scene file inside a copy of the game's data, so
// its includes and template files reach the real ones and its components the real types.
// Nothing may crash, hang or leak; errors are the expected outcome.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/game_module.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_file.hpp"

namespace fs = std::filesystem;

namespace {
fs::path data_root;

void remove_data() {
  std::error_code ec;
  fs::remove_all(data_root, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  data_root = fs::temp_directory_path() / ("bw_fuzz_scene_" + std::to_string(::getpid()));
  remove_data();
  fs::copy(bw::find_data_root(), data_root, fs::copy_options::recursive);
  std::atexit(remove_data);
  bw::register_types(brightwood::game_modules());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(data_root / "scenes/fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // Smaller caps than the game's keep each run short; the limits themselves are what is tested.
  bw::SceneLimits limits;
  limits.max_objects = 20000;
  limits.max_total_bytes = 4u << 20;
  const bw::SceneFileLoader loader(data_root, limits);
  const auto r = loader.check("scenes/fuzz.json");
  for (const auto& e : r.errors) (void)e.text();
  return 0;
}
