// A folder a test program makes once and shares between its tests, removed when the program
// ends: ctest runs each test in a process of its own, so a copy left behind per process fills
// the disk.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace bw::testing {

class ProcessFolder {
 public:
  // `fill` makes the folder's content; it runs once, on first use.
  ProcessFolder(const std::string& prefix, std::function<void(const std::filesystem::path&)> fill)
      : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
    fill(path_);
  }
  ~ProcessFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bw::testing
