// Every walkthrough in data/walkthroughs, one test case each: a first start of the game on a
// fresh player folder, played through by the player's inputs only. Each file runs at the fixed
// rate of the headless runs and again at a slow, a fast and an uneven one (seeded, so it
// repeats), so a level whose flow depends on how many frames a second the game draws fails here.
#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "game/state/Keys.hpp"
#include "game/way_out.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/harness_script.hpp"
#include "platform/harness/way_out.hpp"
#include "platform/prefs/preferences.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> walkthroughs(const std::string& prefix = "") {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(BW_SOURCE_DIR) / "data/walkthroughs"))
    if (e.is_regular_file() && e.path().extension() == ".script" && e.path().filename().string().starts_with(prefix))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string case_name(const fs::path& file) {
  std::string name = file.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class Walkthrough : public testing::FrontendFixture, public ::testing::WithParamInterface<fs::path> {};

// Frames a second; jittered: each frame's time drawn between half and one and a half times that.
struct Rate {
  int fps = 60;
  bool jittered = false;
};

void PrintTo(const Rate& r, std::ostream* os) { *os << (r.jittered ? "about " : "") << r.fps << " frames a second"; }

class WalkthroughAtRate : public testing::FrontendFixture, public ::testing::WithParamInterface<std::tuple<fs::path, Rate>> {};

TEST_P(WalkthroughAtRate, PlaysThroughFromTheSplash) {
  const auto& [file, rate] = GetParam();
  std::string why;
  const auto text = bw::read_script_file(file, why);
  ASSERT_TRUE(text.has_value()) << file << ": " << why;
  const auto broken = bw::walkthrough_rule_break(bw::parse_script(*text));
  EXPECT_FALSE(broken) << file.filename().string() << ": " << broken->message;
  bw::clear_journal();
  bw::Harness::Options o = persistent();
  o.frame_time = 1.0 / rate.fps;
  o.frame_jitter = rate.jittered ? 0.5 : 0.0;
  h = std::make_unique<bw::Harness>(o, game_modules());
  ASSERT_TRUE(h->start(0));
  const bw::ScriptResult r = bw::run_script(*h, *text);
  EXPECT_TRUE(r.ok) << file.filename().string() << " at " << (rate.jittered ? "about " : "") << rate.fps
                    << " frames a second: " << r.message;
}

INSTANTIATE_TEST_SUITE_P(Data, WalkthroughAtRate,
                         ::testing::Combine(::testing::ValuesIn(walkthroughs()),
                                            ::testing::Values(Rate{60}, Rate{24}, Rate{144}, Rate{60, true})),
                         [](const auto& info) {
                           const Rate rate = std::get<1>(info.param);
                           const std::string name = "file_" + case_name(std::get<0>(info.param));
                           if (rate.jittered) return name + "_jittered";
                           return name + (rate.fps == 60 ? std::string() : "_at_" + std::to_string(rate.fps) + "fps");
                         });

// Walkthroughs that meet a dead end of today's game, each with the finding it hits and a piece of
// the way-out check's message for it. A listed file is expected to fail the check that way; one
// that passes (its dead end mended) fails the test until its line goes.
struct DeadEnd {
  const char* finding;
  const char* message;
};
const std::map<std::string, DeadEnd>& known_dead_ends() {
  static const std::map<std::string, DeadEnd> list = {};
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

INSTANTIATE_TEST_SUITE_P(Data, Walkthrough, ::testing::ValuesIn(walkthroughs()),
                         [](const auto& info) { return "file_" + case_name(info.param); });

// The dog's levels played with each of the other dogs: their bodies and paths differ, and a
// level one of them cannot finish is a dead end for whoever chose it. Every dog is open, and the
// player steps the dog stage on to the dog before the walkthrough's choose button.
class WalkthroughWithDog : public testing::FrontendFixture, public ::testing::WithParamInterface<std::tuple<fs::path, int>> {};

TEST_P(WalkthroughWithDog, PlaysThroughWithTheChosenDog) {
  const auto& [file, dog] = GetParam();
  std::string why;
  auto text = bw::read_script_file(file, why);
  ASSERT_TRUE(text.has_value()) << file << ": " << why;
  const std::string select = "press /Canvas/DogSelection/Select\n";
  const auto at = text->find(select);
  ASSERT_NE(at, std::string::npos) << file << " chooses no dog";
  std::string choose;
  for (int i = 0; i < dog; ++i) choose += "press /Canvas/DogSelection/DogButtons/Next\n";
  text->insert(at + select.size(), "expect-pref SelectedDog " + std::to_string(dog) + "\n");
  text->insert(at, choose);
  bw::clear_journal();
  h = std::make_unique<bw::Harness>(persistent(), game_modules());
  for (int i = 0; i < 4; ++i) h->prefs().set_int(Keys::char_unlock_of(i), 1);
  ASSERT_TRUE(h->start(0));
  const bw::ScriptResult r = bw::run_script(*h, *text);
  EXPECT_TRUE(r.ok) << file.filename().string() << " with dog " << dog << ": " << r.message;
}

INSTANTIATE_TEST_SUITE_P(Data, WalkthroughWithDog,
                         ::testing::Combine(::testing::ValuesIn(walkthroughs("2-")), ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                           return "file_" + case_name(std::get<0>(info.param)) + "_dog" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace brightwood
