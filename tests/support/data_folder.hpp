// A fresh folder of data files for a test, removed after it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/load_context.hpp"

namespace bw::testing {

// Public, so a table's set-up functions can reach the folder too.
struct DataFolder : ::testing::Test {
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Writes `text` to `name` under the folder, making the folders on its way.
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  // Empties the folder for the next case of a table.
  void clear() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  static std::string all(const std::vector<LoadContext::Error>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.text() + "\n";
    return s;
  }

  std::filesystem::path dir;
};

}  // namespace bw::testing
