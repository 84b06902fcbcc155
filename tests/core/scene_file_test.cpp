/*
 * Loads scene files written on the spot and checks what comes out of them: objects with their
 * fields, references, templates, includes and handler lists, the errors for bad input, and the
 * change from one scene to another. Most tests write JSON into the data folder, load it into a new
 * world and look objects up by path. A load that reports errors must leave no objects behind,
 * which is why tests of good scenes stop at the first sign of an error.
 */
#include "platform/scene/scene_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/callbacks.hpp"
#include "probe.hpp"
#include "tests/support/data_folder.hpp"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Gives the scene files a handler list to fill; the tests fire it themselves through invoke().
struct Clicker : Behaviour {
  Callbacks onClick;
  static void describe(TypeBuilder<Clicker>& t) { t.field<&Clicker::onClick>("onClick"); }
};

struct SceneFileTest : bw::testing::DataFolder {
  void SetUp() override {
    DataFolder::SetUp();
    register_test_types();
    // SetUp runs before each test but the registry lasts for the whole process, so Clicker is
    // added only once.
    static bool once = false;
    if (!once) {
      type_registry().add<Clicker>("Clicker");
      once = true;
    }
  }
};

TEST_F(SceneFileTest, BuildsObjectsFieldsReferencesTemplatesAndIncludes) {
  // Written as a file of its own to show that an id from an included file, lvl, can be the target
  // of a reference in the including one.
  write("level.json", R"({"objects": [{"name": "Level3", "id": "lvl", "children": [{"name": "Spawn"}]}]})");
  write("scene.json", R"J({
    "templates": {"Coin": {"name": "Coin", "id": "self", "components": [{"type": "Probe", "target": "#self"}]}},
    "objects": [
      {"name": "Root", "tag": "Player", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
       "components": [{"type": "Probe", "label": "root", "number": 4, "speed": 2.5, "text": "hi",
                       "target": "#lvl", "other": "/Root/Child", "values": [1, 2, 3]}],
       "children": [{"name": "Child", "active": false, "components": [{"type": "Probe", "target": "../", "other": "@Coin"}]}]},
      {"include": "level.json"},
      {"template": "Coin", "name": "Coin (1)", "overrides": {"Probe": {"number": 9}}},
      {"name": "Btn", "components": [{"type": "Clicker", "onClick": [
        {"target": "/Root", "handler": "SetNumber", "arg": 7}, {"target": "/Root", "handler": "Poke"}]}]}
    ]})J");
  World world;
  std::vector<std::string> log;
  // Must be set before the load, because Probes pick up the log when they are constructed and wake
  // while the scene is loading.
  Probe::default_log = &log;
  auto errors = load_scene_file(world, dir, "scene.json");
  Probe::default_log = nullptr;
  // Lists every error before the assertion below ends the test, so a failure shows what went
  // wrong.
  for (const auto& e : errors) ADD_FAILURE() << e.text();
  ASSERT_TRUE(errors.empty());

  Object* root = world.find("/Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_NEAR(root->euler().y, 90.0f, 1e-3);
  auto* p = root->get<Probe>();
  EXPECT_EQ(p->number, 4);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->target.get(), world.find("/Level3"));
  // The path leads to an object, but the field holds a Ref<Probe>, so the loader has to find the
  // Probe on that object.
  EXPECT_EQ(p->other.get(), world.find("/Root/Child")->get<Probe>());
  // The inactive child was built but never woken.
  EXPECT_EQ(std::count(log.begin(), log.end(), "root:awake"), 1);
  // Counts by ending because the coin's label is not given in the file. A third entry would mean
  // that the inactive child or the template object had woken.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.ends_with(":awake"); }),
            2);  // root and coin

  Object* coin = world.find("/Coin (1)");
  ASSERT_NE(coin, nullptr);
  // The override changes number alone; target still comes from the template.
  EXPECT_EQ(coin->get<Probe>()->number, 9);
  EXPECT_EQ(coin->get<Probe>()->target.get(), coin);  // "#self" resolves inside the instance

  // "@Coin" is a template object: not in the scene, copied at run time with refs into the copy.
  Object* tmpl = world.find("/Root/Child")->get<Probe>()->other->object();
  EXPECT_FALSE(tmpl->active_in_hierarchy());
  // The copy is active although its source is not, and its #self reference must lead to the copy
  // and not back to the template object.
  Object* copy = world.instantiate(*tmpl);
  EXPECT_TRUE(copy->active_in_hierarchy());
  EXPECT_EQ(copy->get<Probe>()->target.get(), copy);

  // Runs both bindings in the list: SetNumber with 7, which replaces the 4 from the file, and then
  // Poke.
  world.find("/Btn")->get<Clicker>()->onClick.invoke();
  EXPECT_EQ(p->number, 7);
}

// Each bad snippet must produce an error naming the file, the JSON pointer and what was expected.
TEST_F(SceneFileTest, InstanceOverridesReplaceATemplatesHandlerList) {
  // Longer and shorter lists than the template's: only the instance's bindings are resolved and run.
  write("scene.json", R"J({
    "templates": {"Pad": {"name": "Pad", "components": [{"type": "Clicker", "onClick": [
      {"target": "/Root", "handler": "SetNumber", "arg": 1}, {"target": "/Root", "handler": "SetNumber", "arg": 2}]}]}},
    "objects": [
      {"name": "Root", "components": [{"type": "Probe"}]},
      {"template": "Pad", "name": "Longer", "overrides": {"Clicker": {"onClick": [
        {"target": "/Root", "handler": "SetNumber", "arg": 5}, {"target": "/Root", "handler": "Poke"},
        {"target": "/Root", "handler": "SetNumber", "arg": 6}]}}},
      {"template": "Pad", "name": "Shorter", "overrides": {"Clicker": {"onClick": [{"target": "/Root", "handler": "SetNumber", "arg": 7}]}}}
    ]})J");
  World world;
  auto errors = load_scene_file(world, dir, "scene.json");
  for (const auto& e : errors) ADD_FAILURE() << e.text();
  ASSERT_TRUE(errors.empty());
  auto* probe = world.find("/Root")->get<Probe>();
  world.find("/Longer")->get<Clicker>()->onClick.invoke();
  // The three bindings run in order: 5, Poke, then 6, so the last one decides the number.
  EXPECT_EQ(probe->number, 6);
  world.find("/Shorter")->get<Clicker>()->onClick.invoke();
  // Only the one binding may run. If the template's second entry were left over behind it, the
  // number would end as 2.
  EXPECT_EQ(probe->number, 7);
}

TEST_F(SceneFileTest, ErrorsNameFilePointerAndExpectation) {
  struct Case {
    const char* what;
    std::string objects;
    std::string pointer;
    std::string fragment;
  };
  // Each row holds one mistake. The pointer leads to the smallest part at fault: an unknown type
  // points to the type value, a misspelt field to its own key, and a bad handler argument to arg
  // inside entry 0 of onClick. The fragment is only part of the message, so the rest of the
  // wording may change.
  const std::vector<Case> cases = {
      {"unknown component", R"([{"components": [{"type": "Prob"}]}])", "/objects/0/components/0/type", "did you mean \"Probe\""},
      {"unknown field", R"([{"components": [{"type": "Probe", "nmber": 1}]}])", "/objects/0/components/0/nmber",
       "Probe has no field \"nmber\""},
      {"wrong type", R"([{"components": [{"type": "Probe", "speed": "2s"}]}])", "/objects/0/components/0/speed",
       "Probe.speed expects a number, got \"2s\""},
      {"integer expected", R"([{"components": [{"type": "Probe", "number": 1.5}]}])", "/objects/0/components/0/number",
       "expects an integer"},
      {"unresolved reference", R"([{"components": [{"type": "Probe", "target": "#nope"}]}])", "/objects/0/components/0/target",
       "no object has id \"nope\""},
      {"reference to a missing behaviour", R"([{"name": "A"}, {"components": [{"type": "Probe", "other": "/A"}]}])",
       "/objects/1/components/0/other", "has no behaviour"},
      {"unknown handler",
       R"([{"name": "A", "components": [{"type": "Probe"}]}, {"components": [{"type": "Clicker", "onClick": [{"target": "/A", "handler": "Pke"}]}]}])",
       "/objects/1/components/0/onClick/0/handler", "unknown handler \"Pke\""},
      {"handler argument type",
       R"([{"name": "A", "components": [{"type": "Probe"}]}, {"components": [{"type": "Clicker", "onClick": [{"target": "/A", "handler": "SetNumber", "arg": "x"}]}]}])",
       "/objects/1/components/0/onClick/0/arg", "takes an integer"},
      {"duplicate id", R"([{"id": "a"}, {"id": "a"}])", "/objects/1/id", "duplicate id \"a\""},
      {"unknown object key", R"([{"nam": "A"}])", "/objects/0/nam", "unknown key \"nam\""},
      {"include cycle", R"([{"include": "scene.json"}])", "/objects/0/include", "include cycle"},
      {"missing include", R"([{"include": "nowhere.json"}])", "/objects/0/include", "cannot open"},
      {"unknown template", R"([{"template": "Nope"}])", "/objects/0/template", "unknown template"},
      {"bad vector", R"([{"transform": {"position": [1, 2]}}])", "/objects/0/transform/position", "3 numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Always the same file name, which the include cycle row relies on: it includes scene.json
    // from within itself.
    write("scene.json", "{\"objects\": " + c.objects + "}");
    World world;
    auto errors = load_scene_file(world, dir, "scene.json");
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // File, pointer and fragment have to agree on a single error, so two half-right errors do not
    // pass.
    for (const auto& e : errors)
      found = found || (e.file == "scene.json" && e.pointer == c.pointer && e.text().find(c.fragment) != std::string::npos);
    std::string all;
    for (const auto& e : errors) all += e.text() + "\n";
    EXPECT_TRUE(found) << all;
    // Checked even for mistakes found late, such as an unresolved reference, when other objects in
    // the file were fine.
    EXPECT_TRUE(world.roots().empty()) << "a bad scene must not start";
  }
}

TEST_F(SceneFileTest, AllErrorsOfALoadAreReportedTogether) {
  write("bad.json", R"({"objects": [{"components": [{"type": "Probe", "speed": "x", "number": "y"}]}, {"nme": 1}]})");
  World world;
  // Three mistakes in two objects: the text for speed, the text for number and the unknown key
  // nme. The load goes on after each of them.
  EXPECT_EQ(load_scene_file(world, dir, "bad.json").size(), 3u);
  // The array is never closed, so there is nothing to examine further and a single error is
  // expected.
  write("broken.json", R"({"objects": [)");
  auto errors = load_scene_file(world, dir, "broken.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("invalid JSON"), std::string::npos);
}

TEST_F(SceneFileTest, SceneLoadKeepsKeptObjectsAndEmptiesRefsToTheRest) {
  // The order of this list gives the scenes their numbers: a.json is 0 and b.json is 1.
  write("scenes/build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
  write("scenes/a.json",
        R"({"objects": [{"name": "Keeper", "keep": true, "components": [{"type": "Quiet"}]}, {"name": "Local"}]})");
  write("scenes/b.json", R"({"objects": [{"name": "Other"}]})");
  std::vector<LoadContext::Error> errors;
  BuildList list = BuildList::load(dir, errors);
  ASSERT_TRUE(errors.empty());
  World world;
  // The world knows scenes only by number and asks this function to fill it. It returns false both
  // when the list has no file for the number and when the file has errors.
  world.set_scene_loader([&](World& w, int index) {
    const std::string* f = list.file(index);
    return f && load_scene_file(w, dir, *f).empty();
  });
  // Loads at once, without a frame, so the objects can be looked up in the next lines.
  ASSERT_TRUE(world.load_scene_now(0));
  Ref<Object> keeper = world.find("/Keeper");
  Ref<Object> local = world.find("/Local");
  ASSERT_TRUE(keeper && local);
  // This form only asks for the load; the old scene stays whole until world.frame() finishes.
  world.load_scene(1);
  EXPECT_TRUE(local);  // the load takes effect at the end of the frame
  world.frame(1.0 / 60);
  EXPECT_EQ(world.active_scene(), 1);
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(local);
  EXPECT_NE(world.find("/Other"), nullptr);
  // The same object as before the change, not a new one with the same name.
  EXPECT_EQ(world.find("/Keeper"), keeper.get());
}

}  // namespace
}  // namespace bw::test
