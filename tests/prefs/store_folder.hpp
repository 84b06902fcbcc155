// A fresh folder for a store file, removed after the test, with what the store logged.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace bw::testing {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The files a damaged store was set aside as, oldest first.
inline std::vector<std::filesystem::path> aside_files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "preferences.sqlite3";
    set_log_sink([this](LogLevel level, std::string_view text) { logged.emplace_back(level, text); });
  }
  void TearDown() override {
    set_log_sink(nullptr);
    chmod(dir.c_str(), 0700);  // a test may have made it read-only
    std::filesystem::remove_all(dir);
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> found;
    for (const auto& [level, text] : logged)
      if (level >= LogLevel::warning) found.push_back(text);
    return found;
  }
  int count(LogLevel level, std::string_view part) const {
    return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const auto& l) {
      return l.first == level && l.second.find(part) != std::string::npos;
    }));
  }

  std::filesystem::path dir;
  std::filesystem::path file;
  std::vector<std::pair<LogLevel, std::string>> logged;
};

}  // namespace bw::testing
