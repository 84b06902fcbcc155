// Every walkthrough in data/walkthroughs, one test case each: a first start of the game on a
// fresh player folder, played through by the player's inputs only.
#include <algorithm>
#include <filesystem>
#include <map>

#include "game/way_out.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/harness_script.hpp"
#include "platform/harness/way_out.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> walkthroughs() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(BW_SOURCE_DIR) / "data/walkthroughs"))
    if (e.is_regular_file() && e.path().extension() == ".script") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class Walkthrough : public testing::FrontendFixture, public ::testing::WithParamInterface<fs::path> {};

TEST_P(Walkthrough, PlaysThroughFromTheSplash) {
  std::string why;
  const auto text = bw::read_script_file(GetParam(), why);
  ASSERT_TRUE(text.has_value()) << GetParam() << ": " << why;
  const auto broken = bw::walkthrough_rule_break(bw::parse_script(*text));
  EXPECT_FALSE(broken) << GetParam().filename().string() << ": " << broken->message;
  bw::clear_journal();
  h = std::make_unique<bw::Harness>(persistent(), game_modules());
  ASSERT_TRUE(h->start(0));
  const bw::ScriptResult r = bw::run_script(*h, *text);
  EXPECT_TRUE(r.ok) << GetParam().filename().string() << ": " << r.message;
}

// Walkthroughs that meet a dead end of today's game, each with the finding it hits and a piece of
// the way-out check's message for it. A listed file is expected to fail the check that way; one
// that passes (its dead end mended) fails the test until its line goes.
struct DeadEnd {
  const char* finding;
  const char* message;
};
const std::map<std::string, DeadEnd>& known_dead_ends() {
  static const std::map<std::string, DeadEnd> list = {
      {"1-3.script", {"issue 23, 1: the pause dialog under the shop's aisle cards", "paused, "}},
      {"1-5.script", {"issue 23, 1: the pause dialog under the bath's panel (Home covered)", "paused, "}},
      {"1-7.script",
       {"issue 23, 2: the homework's fade to black left over Level Complete", "is hidden under /OverlayCanvas/FadeToBlack"}},
      {"1-8.script",
       {"issue 23, 1: the pause dialog under the piano and the quiz, then black over the level-end panel", "paused, "}},
      {"1-8-wrong.script",
       {"issue 23, 1: the pause dialog under the piano and the quiz, then black over the level-end panel", "paused, "}},
      {"1-9.script", {"issue 23, 1: the pause dialog under the ATM, keypad, eye scanner, uniform and escape puzzle", "paused, "}},
      {"1-9-timeout.script",
       {"issue 23, 1: the pause dialog under the ATM, keypad, eye scanner, uniform and escape puzzle", "paused, "}},
  };
  return list;
}

// After every step a player could still get out: Escape opens the pause dialog with Resume and
// Home reachable, a level-end panel's buttons are reachable and nothing opaque hides it. The
// probe resumes at once, so the walkthrough still ends as it does without it.
TEST_P(Walkthrough, LeavesAWayOutAfterEveryStep) {
  std::string why;
  const auto text = bw::read_script_file(GetParam(), why);
  ASSERT_TRUE(text.has_value()) << GetParam() << ": " << why;
  bw::clear_journal();
  h = std::make_unique<bw::Harness>(persistent(), game_modules());
  ASSERT_TRUE(h->start(0));
  std::string dead_end;
  const bw::ScriptResult r = bw::run_script(*h, *text, {}, [&](const bw::ScriptCommand&) {
    dead_end = bw::check_way_out(*h, way_out_rules());
    return dead_end;
  });
  const std::string name = GetParam().filename().string();
  const auto known = known_dead_ends().find(name);
  if (known == known_dead_ends().end()) {
    EXPECT_TRUE(r.ok) << name << ": " << r.message;
    return;
  }
  EXPECT_FALSE(r.ok) << name << " has a way out after every step now: take it off the known dead ends";
  EXPECT_NE(dead_end.find(known->second.message), std::string::npos)
      << name << " was to meet " << known->second.finding << ", not: " << r.message;
}

INSTANTIATE_TEST_SUITE_P(Data, Walkthrough, ::testing::ValuesIn(walkthroughs()), [](const auto& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return "file_" + name;
});

}  // namespace
}  // namespace brightwood
