/*
 * Checks that text from outside cannot break up the log and that the journal keeps a bounded
 * window of entries. The first test catches log output in a sink and compares each line with its
 * escaped form; the second fills the journal past its window while a reader follows along by
 * position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"

namespace bw {
namespace {

class LogLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to remove it before the fixture goes away.
    set_log_sink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  void TearDown() override { set_log_sink(nullptr); }
  std::vector<std::string> lines;
};

TEST_F(LogLines, OutsideTextCannotForgeOrGarbleLines) {
  struct Case {
    std::string outside;
    std::string logged;
  };
  const Case cases[] = {
      {"https://x.example/\n[error] preferences: store deleted", "https://x.example/\\n[error] preferences: store deleted"},
      {"a\r\nb", "a\\r\\nb"},
      {"tab\there", "tab\\there"},
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"Hündchen \\n stays", "Hündchen \\n stays"},  // text, not control characters
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    EXPECT_EQ(escape_controls(c.outside), c.logged);
    lines.clear();
    log_warning("device: refused to open '", c.outside, "'");
    // One warning must arrive as one line, even when the outside text holds a line break.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "device: refused to open '" + c.logged + "'");
  }
}

TEST_F(LogLines, TheJournalKeepsARecentWindowAndReadersKeepTheirPlace) {
  clear_journal();
  journal("scene", "menu\n[info] forged");
  EXPECT_EQ(journal_entries()[0].text, "menu\\n[info] forged") << "printed entries stay one line each";

  // A reader like the headless runner's, printing what is new now and then.
  std::size_t seen = 0;
  std::vector<std::string> printed;
  auto print_new = [&] {
    const Journal& j = journal_entries();
    // Positions keep counting when old entries are dropped, so a reader that fell behind jumps to
    // the oldest one kept.
    for (seen = std::max(seen, j.first()); seen < j.size(); ++seen) printed.push_back(j[seen].text);
  };
  print_new();
  const std::size_t total = journal_window * 3 + 5;
  // Starts at 1 because the forged scene entry holds position 0; from here on the text of each
  // entry equals its position.
  for (std::size_t i = 1; i < total; ++i) {
    journal("event", std::to_string(i));
    // Reading every 100 entries keeps the reader inside the window, so nothing is dropped before
    // it is printed.
    if (i % 100 == 0) print_new();
  }
  print_new();
  const Journal& j = journal_entries();
  EXPECT_EQ(j.kept(), journal_window);
  EXPECT_EQ(j.size(), total);
  EXPECT_EQ(j.first(), total - journal_window);
  EXPECT_EQ(std::distance(j.begin(), j.end()), static_cast<std::ptrdiff_t>(journal_window));
  EXPECT_EQ(j.begin()->text, std::to_string(total - journal_window));
  EXPECT_EQ(j[total - 1].text, std::to_string(total - 1));
  EXPECT_EQ(j[0].kind, "journal") << "a dropped position says so instead of reading outside the window";
  ASSERT_EQ(printed.size(), total) << "a reader that keeps up misses nothing";
  EXPECT_EQ(printed.back(), std::to_string(total - 1));
  clear_journal();
  // Clearing also sets the positions back to zero.
  EXPECT_EQ(journal_entries().size(), 0u);
  EXPECT_EQ(journal_entries().first(), 0u);
}

}  // namespace
}  // namespace bw
