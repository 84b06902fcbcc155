#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/device.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsWindow, MemoryKeepsTheNewestEventsAndTheFileKeepsAll) {
  std::string pattern = (fs::temp_directory_path() / "bw-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "analytics.jsonl";
  const std::size_t total = Analytics::window * 2 + 10;
  {
    Analytics analytics;
    ASSERT_TRUE(analytics.set_log_file(file));
    for (std::size_t i = 0; i < total; ++i) analytics.design_event("Level_Completed_modeone_" + std::to_string(i));
    const auto ids = analytics.event_ids();
    ASSERT_EQ(ids.size(), Analytics::window);
    EXPECT_EQ(ids.front(), "Level_Completed_modeone_" + std::to_string(total - Analytics::window));
    EXPECT_EQ(ids.back(), "Level_Completed_modeone_" + std::to_string(total - 1)) << "scripts' expect-event sees recent events";
    EXPECT_EQ(analytics.events().size(), Analytics::window);
  }
  std::ifstream in(file);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, total);
  fs::remove_all(pattern);
}

TEST(DeviceAddresses, UserInformationIsRefusedAndRefusalsStayOneLine) {
  std::vector<std::string> warnings;
  set_log_sink([&](LogLevel level, std::string_view text) {
    if (level >= LogLevel::warning) warnings.emplace_back(text);
  });
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://brightwood.example@other.example/", false},
      {"https://user:secret@brightwood.example/store", false},
      {"http://@brightwood.example/", false},
      {"https://brightwood.example/store?ref=a@b", true},  // "@" after the host is only data
      {"https://brightwood.example/social#me@home", true},
      {"https://brightwood.example/\n[info] device: opened https://brightwood.example/", false},
  };
  DesktopDevice device({}, DesktopDevice::Launch::record_only);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    warnings.clear();
    EXPECT_EQ(device.open_url(c.url), c.opened);
    EXPECT_EQ(warnings.size(), c.opened ? 0u : 1u);
    for (const std::string& w : warnings) EXPECT_EQ(w.find('\n'), std::string::npos) << w;
  }
  set_log_sink(nullptr);
}

}  // namespace
}  // namespace bw
