// Every walkthrough in data/walkthroughs, one test case each: a first start of the game on a
// fresh player folder, played through by the player's inputs only.
#include <algorithm>
#include <filesystem>

#include "platform/core/journal.hpp"
#include "platform/harness/harness_script.hpp"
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

INSTANTIATE_TEST_SUITE_P(Data, Walkthrough, ::testing::ValuesIn(walkthroughs()), [](const auto& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return "file_" + name;
});

}  // namespace
}  // namespace brightwood
