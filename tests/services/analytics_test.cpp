#include "platform/services/analytics.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/text_shape.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

using bw::testing::matches_shape;

class AnalyticsLog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bw-analytics-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  fs::path dir;
};

TEST_F(AnalyticsLog, EachEventIsOneJsonLineAppendedInOrder) {
  const fs::path file = dir / "logs" / "analytics.jsonl";
  {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{\"event\":\"from_an_earlier_run\",\"time\":\"2020-01-01T00:00:00.000Z\"}\n";
  }
  Analytics analytics;
  analytics.design_event("before_the_file");
  ASSERT_TRUE(analytics.set_log_file(file));
  const auto before = std::chrono::system_clock::now();
  const std::string tricky = "Level_\"Completed\"\\modeone_\n3\t\x01";
  analytics.design_event("modeone_clicked");
  analytics.design_event(tricky);
  analytics.design_event("bad utf8 \xff");

  EXPECT_EQ(analytics.event_ids(), (std::vector<std::string>{"before_the_file", "modeone_clicked", tricky, "bad utf8 \xff"}));
  const auto written = lines(file);
  ASSERT_EQ(written.size(), 4u) << "one line per event, appended after the earlier run's";
  EXPECT_EQ(written[1].rfind("{\"event\":\"modeone_clicked\",\"time\":\"", 0), 0u) << written[1];

  for (std::size_t i = 1; i < written.size(); ++i) {
    SCOPED_TRACE(written[i]);
    const auto json = nlohmann::json::parse(written[i]);
    ASSERT_EQ(json.size(), 2u);
    const std::string time = json.at("time");
    EXPECT_TRUE(matches_shape(time, "####-##-##T##:##:##.###Z"));
    EXPECT_GE(time, iso8601_utc(before - std::chrono::seconds(1)));
  }
  EXPECT_EQ(nlohmann::json::parse(written[2]).at("event"), tricky) << "quotes, backslashes and control characters survive";
  EXPECT_EQ(nlohmann::json::parse(written[3]).at("event"), "bad utf8 \xEF\xBF\xBD");
}

TEST(Analytics, TimesAreUtcIso8601) {
  using namespace std::chrono;
  EXPECT_EQ(iso8601_utc(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(iso8601_utc(system_clock::time_point{seconds{1715938200} + milliseconds{250}}), "2024-05-17T09:30:00.250Z");
  EXPECT_EQ(iso8601_utc(system_clock::time_point{-milliseconds{1}}), "1969-12-31T23:59:59.999Z");
}

TEST_F(AnalyticsLog, UnopenableFileKeepsEventsInMemory) {
  Analytics analytics;
  fs::create_directories(dir / "a_directory");
  EXPECT_FALSE(analytics.set_log_file(dir / "a_directory"));
  analytics.design_event("Rated_from_Main_Menu");
  EXPECT_EQ(analytics.event_ids(), std::vector<std::string>{"Rated_from_Main_Menu"});
}

}  // namespace
}  // namespace bw
