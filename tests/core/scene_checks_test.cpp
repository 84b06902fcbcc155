/*
 * Checks the rules a behaviour type can attach to its fields: required fields and check functions,
 * both its own and those taken over from a base type. Two small race types declare such rules, and
 * scene files written to a data folder obey or break them. Each load must either succeed or report
 * an error at the right file and JSON pointer and leave the world empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/scene_file.hpp"
#include "probe.hpp"
#include "tests/support/data_folder.hpp"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// A level that must know where the car spawns, and needs an opponent when it is a race.
struct RaceBase : Behaviour {
  int laps = 1;
  static void describe(TypeBuilder<RaceBase>& t) {
    t.field<&RaceBase::laps>("laps", "laps to drive");
    // The check gets the finished behaviour and names the field at fault; the loader turns that
    // name into a place in the file.
    t.check([](const RaceBase& self, CheckContext& c) {
      if (self.laps < 1) c.error("laps", "a race has at least one lap");
    });
  }
};
struct RaceLevel : RaceBase {
  bool IsRaceLevel = false;
  Ref<Object> Spawn;
  Ref<Object> Racing_Opponent;
  void Go() {}
  static void describe(TypeBuilder<RaceLevel>& t) {
    // Brings in the laps field and its check, so a RaceLevel with laps 0 fails although nothing in
    // this type mentions laps.
    t.inherit<RaceBase>();
    t.field<&RaceLevel::IsRaceLevel>("IsRaceLevel", "the level is a race");
    // Required means that the file has to give a value; leaving the field out and writing null are
    // both errors, with different messages.
    t.field<&RaceLevel::Spawn>("Spawn", "where the car starts").required();
    t.field<&RaceLevel::Racing_Opponent>("Racing_Opponent", "the car to beat");
    t.handler<&RaceLevel::Go>("Go");
    t.check([](const RaceLevel& self, CheckContext& c) {
      // An empty Ref counts as missing, whether the file says null or leaves the field out.
      if (self.IsRaceLevel && !self.Racing_Opponent) c.error("Racing_Opponent", "IsRaceLevel needs Racing_Opponent");
    });
  }
};

struct SceneChecksTest : bw::testing::DataFolder {
  void SetUp() override {
    DataFolder::SetUp();
    register_test_types();
    // The registry is shared by all tests in the process, so the two types are added only before
    // the first one.
    static bool once = false;
    if (!once) {
      // The derived type first: inherit<> must not depend on the order.
      type_registry().add<RaceLevel>("RaceLevel");
      type_registry().add<RaceBase>("RaceBase");
      once = true;
    }
  }
};

TEST_F(SceneChecksTest, InheritTakesTheBaseFieldsHandlersAndChecksWhateverTheOrder) {
  const TypeInfo* t = type_registry().find("RaceLevel");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->field("laps"), nullptr);
  EXPECT_EQ(t->field("laps")->description, "laps to drive");
  EXPECT_TRUE(t->field("Spawn")->required);
  EXPECT_FALSE(t->field("laps")->required);
  EXPECT_NE(t->handler("Go"), nullptr);
  // One check from the base and one of its own.
  EXPECT_EQ(t->checks.size(), 2u);
}

TEST_F(SceneChecksTest, RequiredFieldsAndTypeChecksFailTheLoadAtFileAndPointer) {
  // Level is complete by itself, since its Spawn points to its own child. Bare lacks the required
  // Spawn, so it is valid only when an instance supplies it.
  write("templates.json", R"({"templates": {"Level": {"name": "Level", "components": [{"type": "RaceLevel", "Spawn": "./S"}],
                                                     "children": [{"name": "S"}]},
                                            "Bare": {"components": [{"type": "RaceLevel"}]}}})");
  struct Case {
    const char* what;
    std::string objects;
    std::string file;
    std::string pointer;  // empty: the load succeeds
    std::string fragment;
  };
  // The pointer names the closest place the file offers. With laps overridden to -1 the error sits
  // on that override; when overriding IsRaceLevel makes Racing_Opponent necessary, that field has
  // no entry in the instance, so the error falls back to /objects/0. A template reached only by
  // reference is reported in its own file.
  const std::vector<Case> cases = {
      {"all given", R"([{"name": "S"}, {"components": [{"type": "RaceLevel", "Spawn": "/S"}]}])", "", "", ""},
      {"required field missing", R"([{"components": [{"type": "RaceLevel"}]}])", "scene.json", "/objects/0/components/0/Spawn",
       "RaceLevel.Spawn is required (where the car starts)"},
      {"required reference null", R"([{"components": [{"type": "RaceLevel", "Spawn": null}]}])", "scene.json",
       "/objects/0/components/0/Spawn", "cannot be null"},
      {"check on a field that is set",
       R"([{"name": "S"}, {"components": [{"type": "RaceLevel", "Spawn": "/S", "IsRaceLevel": true, "Racing_Opponent": null}]}])",
       "scene.json", "/objects/1/components/0/Racing_Opponent", "RaceLevel: IsRaceLevel needs Racing_Opponent"},
      {"check on a field left out",
       R"([{"name": "S"}, {"components": [{"type": "RaceLevel", "Spawn": "/S", "IsRaceLevel": true}]}])", "scene.json",
       "/objects/1/components/0/Racing_Opponent", "IsRaceLevel needs Racing_Opponent"},
      {"a race with an opponent",
       R"([{"name": "S", "id": "car"}, {"components": [{"type": "RaceLevel", "Spawn": "/S", "IsRaceLevel": true, "Racing_Opponent": "#car"}]}])",
       "", "", ""},
      {"inherited check", R"([{"name": "S"}, {"components": [{"type": "RaceLevel", "Spawn": "/S", "laps": 0}]}])", "scene.json",
       "/objects/1/components/0/laps", "a race has at least one lap"},
      {"template gives the required field", R"([{"template": "Level"}])", "", "", ""},
      {"template instance's override breaks a check",
       R"([{"template": "Level", "overrides": {"RaceLevel": {"IsRaceLevel": true}}}])", "scene.json", "/objects/0",
       "IsRaceLevel needs Racing_Opponent"},
      {"override sets a field the check names", R"([{"template": "Level", "overrides": {"RaceLevel": {"laps": -1}}}])",
       "scene.json", "/objects/0/overrides/RaceLevel/laps", "at least one lap"},
      {"template lacks the required field", R"([{"template": "Bare"}])", "scene.json", "/objects/0",
       "RaceLevel.Spawn is required"},
      {"override supplies it", R"([{"name": "S"}, {"template": "Bare", "overrides": {"RaceLevel": {"Spawn": "/S"}}}])", "", "",
       ""},
      {"a referenced template object is checked too", R"([{"components": [{"type": "Probe", "target": "@Bare"}]}])",
       "templates.json", "/templates/Bare/components/0/Spawn", "RaceLevel.Spawn is required"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row supplies just the objects array; the wrapper makes the templates available to every
    // row, also to those that use none.
    write("scene.json", R"({"template_files": ["templates.json"], "objects": )" + c.objects + "}");
    World world;
    // A fresh world for each row, so that the roots seen at the end can only come from this load.
    auto errors = load_scene_file(world, dir, "scene.json");
    if (c.pointer.empty()) {
      EXPECT_TRUE(errors.empty()) << all(errors);
      continue;
    }
    bool found = false;
    // File, pointer and text must match on the same error; other errors may stand beside it.
    for (const auto& e : errors)
      found = found || (e.file == c.file && e.pointer == c.pointer && e.text().find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << all(errors);
    EXPECT_TRUE(world.roots().empty()) << "a scene that fails its checks must not start";
  }
}

}  // namespace
}  // namespace bw::test
