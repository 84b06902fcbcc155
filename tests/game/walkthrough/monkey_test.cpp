// The monkey player: random inputs that replay exactly, and a planted dead end it finds and
// writes down so that its script meets the same dead end again.
#include "platform/harness/monkey.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/way_out.hpp"
#include "platform/core/journal.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

namespace fs = std::filesystem;

// What a run leaves behind that a replay must match: the scene, the frame, every journal entry
// (scenes loaded, design events, level ends).
std::string fingerprint(bw::Harness& h) {
  std::ostringstream s;
  s << "scene " << h.world().active_scene() << " frame " << h.world().time().frame << "\n";
  for (const auto& e : bw::journal_entries()) s << e.kind << ": " << e.text << "\n";
  return s.str();
}

class MonkeyTest : public testing::FrontendFixture {
 protected:
  struct Play {
    bw::MonkeyResult result;
    std::string script, end;
  };
  Play monkey(std::uint64_t seed, double seconds, const fs::path& data_root = {}) {
    reset_process_state();
    bw::clear_journal();
    bw::Harness::Options o;
    o.data_root = data_root;
    o.seed = seed;
    h = std::make_unique<bw::Harness>(o, game_modules());
    EXPECT_TRUE(h->start(0));
    bw::MonkeyOptions mo;
    mo.seed = seed;
    mo.seconds = seconds;
    mo.rules = way_out_rules();
    mo.header = "# a header of\n# two lines\n";  // counted in the failing line's number
    mo.walk_root = "/Levels";
    bw::Monkey m(*h, mo);
    Play p;
    p.result = m.run();
    p.script = m.script();
    p.end = fingerprint(*h);
    return p;
  }
  // The script as `brightwood --script FILE --way-out` plays it.
  bw::ScriptResult replay(std::uint64_t seed, const std::string& script, std::string& end, const fs::path& data_root = {}) {
    reset_process_state();
    bw::clear_journal();
    bw::Harness::Options o;
    o.data_root = data_root;
    o.seed = seed;
    h = std::make_unique<bw::Harness>(o, game_modules());
    EXPECT_TRUE(h->start(0));
    const auto r =
        bw::run_script(*h, script, {}, [&](const bw::ScriptCommand&) { return bw::check_way_out(*h, way_out_rules()); });
    end = fingerprint(*h);
    return r;
  }
};

TEST_F(MonkeyTest, ASeedPlaysTheSameEveryTimeAndItsScriptReplaysToTheSameEnd) {
  const Play first = monkey(4, 90);
  ASSERT_TRUE(first.result.ok) << first.result.message;
  EXPECT_GT(first.result.levels, 0) << "the monkey never got into a level:\n" << first.script;
  const Play again = monkey(4, 90);
  EXPECT_EQ(again.script, first.script);
  std::string end;
  const auto r = replay(4, first.script, end);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(end, first.end);
  EXPECT_NE(monkey(5, 90).script, first.script) << "another seed played the same";
}

// A pause dialog without its Resume button: once the monkey is in a level, the back key leaves
// the player no way to go on. The play it writes meets the same dead end on the same line.
TEST_F(MonkeyTest, FindsAPlantedDeadEndAndItsScriptMeetsItAgain) {
  const fs::path root = fs::temp_directory_path() / ("bw-monkey-data-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(fs::path(BW_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  const fs::path ui = root / "scenes/gameplay/ui.json";
  std::stringstream text;
  text << std::ifstream(ui).rdbuf();
  std::string json = text.str();
  const std::string resume = "\"name\": \"ResumeButton\",";
  ASSERT_NE(json.find(resume), std::string::npos);
  json.replace(json.find(resume), resume.size(), resume + " \"active\": false,");
  std::ofstream(ui, std::ios::trunc) << json;

  const Play p = monkey(4, 300, root);
  EXPECT_FALSE(p.result.ok);
  EXPECT_NE(p.result.message.find("ResumeButton is not shown"), std::string::npos) << p.result.message;
  std::string end;
  const auto r = replay(4, p.script, end, root);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, p.result.message);
  fs::remove_all(root);
}

}  // namespace
}  // namespace brightwood
