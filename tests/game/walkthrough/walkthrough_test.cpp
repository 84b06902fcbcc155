// Every walkthrough in data/walkthroughs, one test case each: a first start of the game on a
// fresh player folder, played through by the player's inputs only.
#include <algorithm>
#include <filesystem>

#include "game/state/Keys.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/harness_script.hpp"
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

TEST_P(Walkthrough, PlaysThroughFromTheSplash) {
  std::string why;
  const auto text = bw::read_script_file(GetParam(), why);
  ASSERT_TRUE(text.has_value()) << GetParam() << ": " << why;
  bw::clear_journal();
  h = std::make_unique<bw::Harness>(persistent(), game_modules());
  ASSERT_TRUE(h->start(0));
  const bw::ScriptResult r = bw::run_script(*h, *text);
  EXPECT_TRUE(r.ok) << GetParam().filename().string() << ": " << r.message;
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
