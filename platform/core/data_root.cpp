#include "platform/core/data_root.hpp"

#include <cstdlib>

// The build gives both: where the data is installed, relative to the installed executable's
// folder, and the checkout the build came from.
#ifndef BW_DATA_FROM_BINDIR
#define BW_DATA_FROM_BINDIR "../share/brightwood/data"
#endif

namespace bw {

std::filesystem::path find_data_root(const std::filesystem::path& given) {
  namespace fs = std::filesystem;
  if (!given.empty()) return given;
  if (const char* env = std::getenv("BRIGHTWOOD_DATA"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  fs::path installed;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    installed = (exe.parent_path() / BW_DATA_FROM_BINDIR).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed;
  }
#ifdef BW_SOURCE_DIR
  const fs::path checkout = fs::path(BW_SOURCE_DIR) / "data";
  if (fs::is_directory(checkout, ec)) return checkout;
#endif
  return installed.empty() ? fs::current_path(ec) / "data" : installed;
}

std::filesystem::path shipped_file(const std::filesystem::path& data_root, const std::filesystem::path& relative) {
  return data_root.parent_path() / relative;
}

}  // namespace bw
