// A level model whose flags need a reference fails the scene load, naming the file, the JSON
// pointer and what is missing; so do race checkpoints without a next one.
#include "game/game_module.hpp"
#include "levels_fixture.hpp"
#include "platform/engine/engine.hpp"

namespace brightwood::test {
namespace {

using LevelChecks = LevelsFixture;

// Changes the first occurrence only. A failed ASSERT leaves this helper, not the calling test: the
// text stays unedited, the failure is recorded with the missing string, and the test goes on.
void replace(std::string& s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
}

TEST_F(LevelChecks, FlagsWithoutTheirReferencesAreNamedWithFileAndPointer) {
  // Every case loads mode 2, so one prefix reaches the first component of the level object. The
  // checkpoint sits on a child of the level and spells out its own pointer.
  const std::string level_ptr = "/objects/5/children/1/children/1/components/0/";
  struct Case {
    const char* what;
    std::string body;
    std::string cut;  // taken out of the controller's fields
    std::string pointer, fragment;
  };
  // A reference missing on the model is reported at the model's own field. One missing on the
  // controller is reported at the controller's field under /objects/0, and the message then names
  // the model whose flag needs it.
  const Case cases[] = {
      {"race without opponent", R"({"components": [{"type": "Level_Model", "IsRaceLevel": true}]})", "",
       level_ptr + "Racing_Opponent", "IsRaceLevel needs Racing_Opponent"},
      {"race countdown on an object without TimeScript_cat",
       R"({"components": [{"type": "Level_Model", "IsCat_race": true, "Timer_script": "./"}]})", "", level_ptr + "Timer_script",
       "IsCat_race needs Timer_script"},
      {"race countdown left out", R"({"components": [{"type": "Level_Model", "IsCat_race": true}]})", "",
       level_ptr + "Timer_script", "IsCat_race needs Timer_script"},
      {"run triggers missing", R"({"components": [{"type": "Level_Model", "AllowRunlevel": true}]})",
       R"("Run_trigger2": "/Town/Run2",)", "/objects/0/components/0/Run_trigger2",
       "the Level_Model of '/Levels/Mode2/Level' has AllowRunlevel"},
      {"hit count display missing", R"({"components": [{"type": "Level_Model", "HitCountLevel": true}]})",
       R"("Total_count_Object": "/UI/HitCount",)", "/objects/0/components/0/Total_count_Object", "HitCountLevel"},
      {"checkpoint without a next one", R"({"children": [{"name": "CP", "components": [{"type": "Race_Complete"}]}]})", "",
       "/objects/5/children/1/children/1/children/0/components/0/next_checkpoint", "needs next_checkpoint"},
      {"all given", R"({"components": [{"type": "Level_Model", "AllowRunlevel": true, "HitCountLevel": true}],
          "children": [{"name": "CP", "components": [{"type": "Race_Complete", "isFinalPoint": true}]}]})",
       "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // Each cut includes the comma after its field, so the scene is still valid JSON without it and
    // the load fails for the missing reference, not for a syntax error.
    edit_scene = [&](std::string& s) {
      if (!c.cut.empty()) replace(s, c.cut, "");
    };
    const auto errors = try_load(2, c.body);
    std::string all;
    bool found = false;
    for (const auto& e : errors) {
      all += e.text() + "\n";
      // File and pointer must match exactly, the message only by a fragment. One match is enough;
      // further errors do not fail the case, and `all` prints them if none matches.
      found = found || (e.file == "scene.json" && e.pointer == c.pointer && e.message.find(c.fragment) != std::string::npos);
    }
    // An empty pointer marks the case with everything given, where a single error of any kind is a
    // failure.
    if (c.pointer.empty())
      EXPECT_TRUE(errors.empty()) << all;
    else
      EXPECT_TRUE(found) << all;
  }
}

TEST_F(LevelChecks, CheckDataReportsThem) {
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["scene.json"]})";
  // The errors of this load are ignored. The same fault has to come out of check_data, which is
  // given only the data directory, with build.json listing the scene, and the game's modules.
  try_load(2, R"({"components": [{"type": "Level_Model", "IsRaceLevel": true}]})");
  const auto errors = bw::check_data(dir, game_modules());
  bool found = false;
  for (const auto& e : errors) found = found || e.text().find("IsRaceLevel needs Racing_Opponent") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace brightwood::test
