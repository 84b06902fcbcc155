// A scene that fails to load in play: the player is back in the scene they came from, told what
// failed, and can go on from there.
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

namespace fs = std::filesystem;

// Damages scene files and checks that a failed load leaves a usable scene active with a notice
// about it. SetUp copies the data directory to a temporary folder, and the tests pass that folder
// as data_root, so the damage stays out of the source tree. When the damage is done decides which
// load fails: before the game opens it hits the first entry into the level, while after the level
// is active it hits the way back to the menu or a restart.
class SceneFailure : public testing::FrontendFixture {
 protected:
  void SetUp() override {
    FrontendFixture::SetUp();
    // The process id keeps test processes running at the same time out of one another's copies.
    data = fs::temp_directory_path() / ("bw-broken-data-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the copy starts from
    // nothing.
    fs::remove_all(data);
    fs::copy(fs::path(BW_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
  }
  void TearDown() override {
    FrontendFixture::TearDown();
    fs::remove_all(data);
  }
  // Points the first reference to `id` in `file` at an object that does not exist, as a slip in
  // a level file would (check-data names it).
  void break_reference(const std::string& file, const std::string& id) {
    std::ifstream in(data / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // The match is on exact text, including the single space after the colon, so a reformatted
    // level file stops here with the searched text shown.
    const std::string ref = "\"target\": \"#" + id + "\"";
    const auto at = s.find(ref);
    ASSERT_NE(at, std::string::npos) << ref;
    s.replace(at, ref.size(), "\"target\": \"#no_such_object\"");
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before a scene load reads it.
    std::ofstream(data / file) << s;
  }
  // Gives an empty string while no notice is showing, so a search in it fails instead of reading a
  // hidden text.
  std::string message() const { return h->active("/Notice/Message") ? h->text("/Notice/Message/Text") : std::string(); }

  fs::path data;
};

TEST_F(SceneFailure, ALevelThatFailsToLoadLeavesThePlayerInTheMenuWithAMessage) {
  break_reference("scenes/gameplay/levels/mode3-L1.json", "m3l1");
  bw::Harness::Options o;
  o.data_root = data;
  open_usable_menu({}, o);
  open_mode(3);
  std::vector<std::string> errors;
  // Installed just before the press so that errors[0] comes from this load; removed again below
  // because it holds a reference to the local vector.
  bw::set_log_sink([&](bw::LogLevel level, std::string_view text) {
    if (level == bw::LogLevel::error) errors.emplace_back(text);
  });
  press(level_button(3, 1));
  h->step(2);
  bw::set_log_sink(nullptr);
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
  ASSERT_FALSE(errors.empty());
  EXPECT_TRUE(
      errors[0].starts_with("scenes/gameplay/levels/mode3-L1.json#/objects/0/components/2/clips/0/events/0/handlers/1/"
                            "target: unresolved reference"))
      << errors[0];
  const std::string shown = message();
  EXPECT_NE(shown.find("Could not load scenes/gameplay.json: 1 error, the first in scenes/gameplay/levels/mode3-L1.json"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Back where you were"), std::string::npos) << shown;
  // The menu works as ever.
  menu_ready();
  EXPECT_TRUE(h->can_press("/Canvas/MainMenu/Play")) << h->can_press("/Canvas/MainMenu/Play").message;
  press("/Canvas/MainMenu/Play");
  EXPECT_TRUE(h->active("/Canvas/LevelSelection3"));
  // The message goes after a while.
  h->run(bw::NoticeSystem::message_seconds + 1);
  EXPECT_FALSE(h->active("/Notice/Message"));
}

TEST_F(SceneFailure, AMenuThatFailsToLoadLeavesThePlayerInTheLevel) {
  bw::Harness::Options o;
  o.data_root = data;
  open_usable_menu({}, o);
  open_mode(3);
  press(level_button(3, 1));
  ASSERT_TRUE(h->run_until([&] { return h->world().active_scene() == scenes::gameplay; }, 5));
  std::ifstream in(data / "scenes/menu.json");
  std::stringstream text;
  text << in.rdbuf();
  // Keeps the first half of the file, for example 500 of 1000 bytes, which leaves the JSON
  // unclosed.
  std::ofstream(data / "scenes/menu.json") << text.str().substr(0, text.str().size() / 2);
  h->world().load_scene(scenes::menu);
  h->step(2);
  EXPECT_EQ(h->world().active_scene(), scenes::gameplay);
  EXPECT_TRUE(h->active("/GameplayCanvas"));
  EXPECT_NE(message().find("Could not load scenes/menu.json"), std::string::npos) << message();
}

TEST_F(SceneFailure, ALevelThatNoLongerLoadsOnARestartGoesBackToTheMenu) {
  bw::Harness::Options o;
  o.data_root = data;
  open_usable_menu({}, o);
  open_mode(3);
  press(level_button(3, 1));
  ASSERT_TRUE(h->run_until([&] { return h->world().active_scene() == scenes::gameplay; }, 5));
  // The level has already loaded once from the intact file, so only the reload meets the broken
  // reference.
  break_reference("scenes/gameplay/levels/mode3-L1.json", "m3l1");
  h->world().reload_scene();
  h->step(2);
  EXPECT_EQ(h->world().active_scene(), scenes::menu);
  EXPECT_NE(message().find("Back where you were"), std::string::npos) << message();
}

}  // namespace
}  // namespace brightwood
