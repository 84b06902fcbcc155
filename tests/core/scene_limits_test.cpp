/*
 * Checks how scene loading refuses bad input and how a scene is unloaded. A table of rows writes
 * small file trees to disk, loads each one into a fresh World and looks for one expected error by
 * file, JSON pointer and message. Two further tests pin down the cap on reported errors and the
 * agreement between load and check on the object limit. The last builds its World in code, without
 * scene files, and records what objects can still find while their scene is being destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/scene/callbacks.hpp"
#include "platform/scene/scene_file.hpp"
#include "probe.hpp"
#include "tests/support/data_folder.hpp"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Gives the scene files a component with a Callbacks field, so that a row can put a handler
// argument out of range at onPage/0/arg.
struct Pager : Behaviour {
  Callbacks onPage;
  static void describe(TypeBuilder<Pager>& t) { t.field<&Pager::onPage>("onPage"); }
};

// Hostile scene data: each row must fail the load with an error naming the file and pointer,
// and never crash, hang or read outside the data folder.
// The data folder is a folder inside the test's own, so a case can put files outside it.
struct SceneLimitsTest : bw::testing::DataFolder {
  // The root handed to the loader. Its parent, dir, is still the test's own folder but counts as
  // outside, which is where rows put outside.json and elsewhere/.
  fs::path data;
  void SetUp() override {
    DataFolder::SetUp();
    register_test_types();
    // The type registry outlives one test's fixture, so the static flag keeps Pager from being
    // added again by the next test in the same process.
    static bool once = false;
    if (!once) {
      type_registry().add<Pager>("Pager");
      once = true;
    }
    data = dir / "data";
  }
  void write_data(const fs::path& name, const std::string& text) { write((fs::path("data") / name).string(), text); }
};

// Builds n levels of open and close around inner: nested("[", "]", 3) gives [[[]]]. Repeating the
// text here keeps the 100,000-level row short and needs no recursion in the test itself.
std::string nested(const std::string& open, const std::string& close, int n, const std::string& inner = "") {
  std::string s;
  for (int i = 0; i < n; ++i) s += open;
  s += inner;
  for (int i = 0; i < n; ++i) s += close;
  return s;
}

TEST_F(SceneLimitsTest, HostileDataFailsTheLoadNamingFileAndPointer) {
  using Setup = std::function<void(SceneLimitsTest&)>;
  struct Case {
    const char* what;
    Setup setup;  // writes data/scene.json and whatever else the row needs
    // File, pointer and fragment must all match on the same error. The file is the one holding the
    // offending value, so a refused include is reported against the file that names it. An empty
    // pointer means the whole document.
    std::string file;
    std::string pointer;
    std::string fragment;
    SceneLimits limits = {};
    bool build_list = false;  // the row is about scenes/build.json
  };
  // Makes a setup that writes scene.json with the given objects array. The text is captured by
  // value because the setup runs later, when its row's turn comes.
  const auto scene = [](std::string objects) {
    return [objects](SceneLimitsTest& t) { t.write_data("scene.json", "{\"objects\": " + objects + "}"); };
  };
  // Points at the first value past the depth limit. The document is level 1 and each pointer step
  // adds one: objects, 127 times 0/children and a last 0 make 256 steps, so this object sits on
  // level 257.
  std::string deep_children = "/objects";
  for (int i = 0; i < 127; ++i) deep_children += "/0/children";
  deep_children += "/0";
  // Lowered limits let a few short files reach a bound. Each row that uses one changes a single
  // limit and leaves the others at their defaults, so the error can be put down to that limit.
  SceneLimits small_depth;
  small_depth.max_depth = 16;
  SceneLimits few_objects;
  few_objects.max_objects = 1000;
  SceneLimits small_files;
  small_files.max_file_bytes = 100;
  SceneLimits small_total;
  small_total.max_total_bytes = 2000;

  const std::vector<Case> cases = {
      // Numbers
      {"a number too large for a double", scene(R"([{"components": [{"type": "Probe", "speed": 1e400}]}])"), "scene.json",
       "/objects/0/components/0/speed", "number overflow"},
      {"a number too large in the build list",
       [](SceneLimitsTest& t) { t.write_data("scenes/build.json", R"({"scenes": [1e400]})"); },
       "scenes/build.json",
       "/scenes/0",
       "number overflow",
       {},
       true},
      {"a syntax error", scene(R"([{"name": }])"), "scene.json", "/objects/0/name", "syntax error"},
      {"an int field given 2^64-1", scene(R"([{"components": [{"type": "Probe", "number": 18446744073709551615}]}])"),
       "scene.json", "/objects/0/components/0/number", "expects an integer in -2147483648..2147483647"},
      {"an int field given 2^32+1", scene(R"([{"components": [{"type": "Probe", "number": 4294967297}]}])"), "scene.json",
       "/objects/0/components/0/number", "expects an integer in"},
      {"an int field below the range", scene(R"([{"components": [{"type": "Probe", "values": [1, -2147483649]}]}])"),
       "scene.json", "/objects/0/components/0/values/1", "expects an integer in"},
      {"a layer given 2^32+1", scene(R"([{"layer": 4294967297}])"), "scene.json", "/objects/0/layer", "0..31"},
      {"a float field given 1e300", scene(R"([{"components": [{"type": "Probe", "speed": 1e300}]}])"), "scene.json",
       "/objects/0/components/0/speed", "a float can hold"},
      {"a position given 1e300", scene(R"([{"transform": {"position": [0, 1e300, 0]}}])"), "scene.json",
       "/objects/0/transform/position/1", "expects a number"},
      {"a handler argument out of range",
       scene(
           R"([{"name": "A", "components": [{"type": "Probe"}]}, {"components": [{"type": "Pager", "onPage": [{"target": "/A", "handler": "SetNumber", "arg": 18446744073709551615}]}]}])"),
       "scene.json", "/objects/1/components/0/onPage/0/arg", "takes an integer"},
      // Nesting
      {"children nested 10,000 deep", scene("[" + nested(R"({"children": [)", "]}", 10000) + "]"), "scene.json", deep_children,
       "nested deeper than 256 levels"},
      {"a field of 100,000 nested arrays",
       scene(R"([{"components": [{"type": "Probe", "values": )" + nested("[", "]", 100000) + "}]}]"), "scene.json",
       "/objects/0/components/0/values" +
           [] {
             // The five steps down to values plus 251 array steps make 256, so the error falls on
             // level 257, as it does for nested children.
             std::string p;
             for (int i = 0; i < 251; ++i) p += "/0";
             return p;
           }(),
       "nested deeper than"},
      {"includes nested past the limit",
       [](SceneLimitsTest& t) {
         // With a limit of 16, scene.json is the first level and inc/14.json the sixteenth. Its
         // include of inc/15.json would be the seventeenth, so the error names inc/14.json. The
         // chain's last file includes an inc/40.json that is never written; the limit has to stop
         // the load long before that.
         t.write_data("scene.json", R"({"objects": [{"include": "inc/0.json"}]})");
         for (int i = 0; i < 40; ++i)
           t.write_data("inc/" + std::to_string(i) + ".json",
                        "{\"objects\": [{\"include\": \"inc/" + std::to_string(i + 1) + ".json\"}]}");
       },
       "inc/14.json", "/objects/0/include", "nested deeper than 16 levels", small_depth},
      {"templates nested past the limit",
       [](SceneLimitsTest& t) {
         // Every template has one child made from the next, T0 to T40. The load is expected to
         // stop at T4, the fifth in the chain, so under a limit of 16 a template step costs more
         // than one level.
         std::string templates;
         for (int i = 0; i < 40; ++i)
           templates += (i ? ", " : "") +
                        ("\"T" + std::to_string(i) + "\": {\"children\": [{\"template\": \"T" + std::to_string(i + 1) + "\"}]}");
         t.write_data("scene.json", "{\"templates\": {" + templates + R"(, "T40": {}}, "objects": [{"template": "T0"}]})");
       },
       "scene.json", "/templates/T4/children/0", "nested deeper than 16 levels", small_depth},
      // Expansion and reading
      {"a template that doubles at each level",
       [](SceneLimitsTest& t) {
         // Each template holds two copies of the next, so Tk expands to 2^(31-k) - 1 objects: T30
         // is 1, T29 is 3 and T0 would be 2,147,483,647. The limit of 1000 therefore has to be
         // applied while expanding, not to a finished result.
         std::string templates;
         for (int i = 0; i < 30; ++i)
           templates += "\"T" + std::to_string(i) + "\": {\"children\": [{\"template\": \"T" + std::to_string(i + 1) +
                        "\"}, {\"template\": \"T" + std::to_string(i + 1) + "\"}]}, ";
         t.write_data("scene.json", "{\"templates\": {" + templates + R"("T30": {}}, "objects": [{"template": "T0"}]})");
       },
       "scene.json", "/templates/T29", "expands to more than 1000 objects", few_objects},
      {"an include of /dev/zero", scene(R"([{"include": "/dev/zero"}])"), "scene.json", "/objects/0/include", "absolute path"},
      {"a symlink to /dev/zero",
       [](SceneLimitsTest& t) {
         // The name looks like an ordinary file in the data folder; only following the link shows
         // where it leads. Reading /dev/zero never reaches an end, so the refusal has to come
         // before the read.
         t.write_data("scene.json", R"({"objects": [{"include": "zero.json"}]})");
         fs::create_symlink("/dev/zero", t.data / "zero.json");
       },
       "scene.json", "/objects/0/include", "outside the data folder"},
      {"a FIFO",
       [](SceneLimitsTest& t) {
         // Opening a FIFO for reading normally blocks until something opens it for writing, and
         // nothing here does. The loader must look at the kind of file first, or the test would
         // hang. A failed ASSERT leaves only this setup, and the row still runs.
         t.write_data("scene.json", R"({"objects": [{"include": "pipe.json"}]})");
         ASSERT_EQ(::mkfifo((t.data / "pipe.json").c_str(), 0600), 0);
       },
       "scene.json", "/objects/0/include", "cannot read scene file \"pipe.json\": not a regular file"},
      {"a folder",
       [](SceneLimitsTest& t) {
         t.write_data("scene.json", R"({"objects": [{"include": "levels"}]})");
         fs::create_directories(t.data / "levels");
       },
       "scene.json", "/objects/0/include", "cannot read scene file \"levels\": a folder"},
      {"a template file that is a folder",
       [](SceneLimitsTest& t) {
         t.write_data("scene.json", R"({"template_files": ["templates"], "objects": []})");
         fs::create_directories(t.data / "templates");
       },
       "scene.json", "/template_files/0", "cannot read scene file \"templates\": a folder"},
      {"a file past the size limit",
       [](SceneLimitsTest& t) {
         // The including file is 38 bytes and passes the limit of 100; big.json is 15 bytes of
         // valid JSON padded with 200 spaces, so only its size can be at fault.
         t.write_data("scene.json", R"({"objects": [{"include": "big.json"}]})");
         t.write_data("big.json", "{\"objects\": []}" + std::string(200, ' '));
       },
       "scene.json", "/objects/0/include", "larger than 100 bytes", small_files},
      {"files together past the limit",
       [](SceneLimitsTest& t) {
         // The same file counts again for each include. scene.json takes 1013 bytes and one.json
         // 30, so 32 includes reach 1973 and the thirty-third, index 32, would reach 2003 and pass
         // 2000.
         std::string list;
         for (int i = 0; i < 40; ++i) list += std::string(i ? ", " : "") + R"({"include": "one.json"})";
         t.write_data("scene.json", "{\"objects\": [" + list + "]}");
         t.write_data("one.json", R"({"objects": [{"name": "One"}]})");
       },
       "scene.json", "/objects/32/include", "together pass 2000 bytes", small_total},
      // Paths
      {"an include out of the data folder",
       [](SceneLimitsTest& t) {
         // The outside file exists and is a valid scene, so the load must fail because of where
         // the file lies, not because it is missing or malformed.
         t.write_data("scene.json", R"({"objects": [{"include": "../outside.json"}]})");
         std::ofstream(t.dir / "outside.json") << R"({"objects": [{"name": "Outside"}]})";
       },
       "scene.json", "/objects/0/include", "outside the data folder"},
      {"an absolute template file",
       [](SceneLimitsTest& t) { t.write_data("scene.json", R"({"template_files": ["/etc/passwd"]})"); }, "scene.json",
       "/template_files/0", "absolute path"},
      {"a template file through a symlinked folder",
       [](SceneLimitsTest& t) {
         // The path has no dots to climb with; it leaves the data folder only through the linked
         // directory, so comparing path text would not catch it.
         t.write_data("scene.json", R"({"template_files": ["linked/t.json"]})");
         fs::create_directories(t.dir / "elsewhere");
         std::ofstream(t.dir / "elsewhere/t.json") << R"({"templates": {}})";
         fs::create_directory_symlink(t.dir / "elsewhere", t.data / "linked");
       },
       "scene.json", "/template_files/0", "outside the data folder"},
      {"a build list entry out of the data folder",
       [](SceneLimitsTest& t) {
         t.write_data("scenes/build.json", R"({"scenes": ["../outside.json"]})");
         std::ofstream(t.dir / "outside.json") << R"({"objects": []})";
       },
       "scenes/build.json",
       "/scenes/0",
       "outside the data folder",
       {},
       true},
      {"a build list with no scenes",
       [](SceneLimitsTest& t) { t.write_data("scenes/build.json", R"({"scenes": []})"); },
       "scenes/build.json",
       "/scenes",
       "lists no scenes",
       {},
       true},
      {"a build list that is a FIFO",
       [](SceneLimitsTest& t) {
         // mkfifo creates no parent folders, so scenes has to exist first.
         fs::create_directories(t.data / "scenes");
         ASSERT_EQ(::mkfifo((t.data / "scenes/build.json").c_str(), 0600), 0);
       },
       "scenes/build.json",
       "",
       "not a regular file",
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows reuse names such as scene.json and outside.json, so leftovers from one could change the
    // next. The data folder is made again before setup because some rows create links or pipes
    // directly in it.
    clear();
    fs::create_directories(data);
    c.setup(*this);
    std::vector<LoadContext::Error> errors;
    World world;
    if (c.build_list) {
      BuildList::load(data, errors);
    } else {
      SceneFileLoader loader(data, c.limits);
      auto r = loader.load("scene.json", &world);
      errors = r.errors;
      // Roots may come back from a failed load, but then the result must not report success. The
      // files it lists must be relative to the data folder, even when the refused path was
      // absolute or climbed out.
      EXPECT_TRUE(r.roots.empty() || !r.ok());
      for (const auto& f : r.files) EXPECT_FALSE(f.starts_with("..") || f.starts_with("/")) << f;
    }
    // The expected error may stand anywhere in the list, as one fault can bring others with it. On
    // failure the whole list is printed.
    bool found = false;
    for (const auto& e : errors)
      found = found || (e.file == c.file && e.pointer == c.pointer && e.text().find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << all(errors);
  }
}

TEST_F(SceneLimitsTest, ErrorsPastTheCapAreCounted) {
  fs::create_directories(data);
  std::string objects;
  // The misspelt key gives each of the 1500 objects one error. The list keeps 1000 and adds a
  // closing entry for the other 500, which makes 1001.
  for (int i = 0; i < 1500; ++i) objects += std::string(i ? ", " : "") + R"({"nme": 1})";
  write_data("scene.json", "{\"objects\": [" + objects + "]}");
  const auto r = SceneFileLoader(data).load("scene.json");
  ASSERT_EQ(r.errors.size(), 1001u);
  EXPECT_EQ(r.errors.back().message, "and 500 more errors");
}

// check-data holds a scene to the game's limits, no tighter: each template it builds once more
// to check it counts apart from the scene, which is counted as the game counts it.
TEST_F(SceneLimitsTest, TheCheckLoadsWhatTheGameLoads) {
  SceneLimits few;
  few.max_objects = 1000;
  const auto children = [](int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += std::string(i ? ", " : "") + "{}";
    return "{\"children\": [" + list + "]}";
  };
  struct Case {
    const char* what;
    // A template counts itself as well as its children. 450 children placed twice make 902
    // objects, within 1000, though the spare's 301 would bring that to 1203 and a third copy of
    // Placed to 1353. With 520 children the scene alone has 1042 and must fail both ways.
    int placed_twice, spare;  // children of a template placed twice, of one never placed
    bool loads;
  } cases[] = {
      {"the scene near its limit with a spare template", 450, 300, true},
      {"a placed template that would pass the limit once more", 450, 0, true},
      {"the scene past its limit", 520, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    fs::create_directories(data);
    write_data("scene.json", "{\"templates\": {\"Placed\": " + children(c.placed_twice) + ", \"Spare\": " + children(c.spare) +
                                 R"(}, "objects": [{"template": "Placed"}, {"template": "Placed"}]})");
    const auto game = SceneFileLoader(data, few).load("scene.json");
    const auto check = SceneFileLoader(data, few).check("scene.json");
    EXPECT_EQ(game.ok(), c.loads) << all(game.errors);
    EXPECT_EQ(check.ok(), c.loads) << all(check.errors);
  }
}

// Objects whose on_destroy looks around the world while a whole scene unloads.
struct Looker : Behaviour {
  // Must point at a live vector whenever a Looker is destroyed, since on_destroy writes through it
  // unconditionally.
  static inline std::vector<std::string>* log = nullptr;
  void on_destroy() override {
    World& w = *world();
    // R9 is looked up by path and the keeper by tag, so both kinds of search run in the middle of
    // the unload. R9 must already be hidden when R0 goes, although its own turn comes last.
    log->push_back(object()->name() + (w.find("/R9") ? " sees R9" : "") + (w.find_with_tag("K") ? " sees Keeper" : ""));
    (void)w.find_behaviours<Looker>(true);
  }
};

TEST_F(SceneLimitsTest, UnloadingDestroysEveryRootInOrderWhileOthersStillLookAround) {
  std::vector<std::string> log;
  Looker::log = &log;
  World world;
  // The loader reports success without creating anything, so any root left after the load would be
  // one the unload missed.
  world.set_scene_loader([](World&, int) { return true; });
  for (int i = 0; i < 10; ++i) {
    Object* o = world.create("R" + std::to_string(i));
    o->set_tag("T");
    o->add<Looker>();
  }
  Object* keeper = world.create("Keeper");
  keeper->set_tag("K");
  world.keep_across_loads(keeper);
  ASSERT_TRUE(world.load_scene_now(1));
  // Every Looker is gone by now, so nothing writes to the log after this.
  Looker::log = nullptr;
  ASSERT_EQ(log.size(), 10u);
  // Roots go first to last; the doomed are not found, the kept one is, past the roots already gone.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(log[i], "R" + std::to_string(i) + " sees Keeper");
  EXPECT_TRUE(world.roots().empty());
  // The keeper has moved from the roots to the kept list, yet its path still finds the same
  // object.
  ASSERT_EQ(world.kept().size(), 1u);
  EXPECT_EQ(world.find("/Keeper"), keeper);
}

}  // namespace
}  // namespace bw::test
