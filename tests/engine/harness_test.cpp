#include "platform/harness/harness.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/journal.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Writes a preference and a design event when it starts, so scripts have something to expect.
struct Marker : Behaviour {
  std::string key = "marker";
  int value = 1;
  void start() override {
    world()->facility<Preferences>()->set_int(key, value);
    world()->facility<Analytics>()->design_event("marked_" + std::to_string(value));
  }
  static void describe(TypeBuilder<Marker>& t) { t.field<&Marker::key>("key").field<&Marker::value>("value"); }
};

class TestModule final : public EngineModule {
 public:
  void register_types(TypeRegistry& r) override { r.add<Marker>("Marker"); }
};

struct HarnessTest : ::testing::Test {
  fs::path root;
  std::vector<std::shared_ptr<EngineModule>> modules{std::make_shared<TestModule>()};
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("bw_harness_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "data/scenes");
    write("scenes/build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
    write("scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": 1}]}]})");
    write("scenes/b.json", R"({"objects": [{"name": "B", "children": [{"name": "Hidden", "active": false}]},
                                           {"name": "M", "components": [{"type": "Marker", "value": 2}]}]})");
    clear_journal();
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& f, const std::string& text) { std::ofstream(root / "data" / f) << text; }
  Harness::Options options() {
    Harness::Options o;
    o.data_root = root / "data";
    return o;
  }
};

TEST_F(HarnessTest, ScriptRunsAndReportsTheFailingLine) {
  Harness h(options(), modules);
  ASSERT_TRUE(h.start(0));
  const ScriptResult ok = run_script(h, R"(# comment
wait 0.1
expect-pref marker 1
expect-event marked_1
scene 1
wait 0.1
expect-active /B
expect-active /B/Hidden false
expect-pref marker 2
)");
  EXPECT_TRUE(ok.ok) << ok.message;

  struct Case {
    std::string script;
    int line;
    std::string fragment;
  } cases[] = {
      {"wait 0.1\nexpect-pref marker 7\n", 2, "marker is 2"},
      {"expect-event nope\n", 1, "no design event nope"},
      {"expect-active /B/Hidden\n", 1, "is not active"},
      {"jump\n", 1, "unknown command"},
      {"scene 9\n", 1, "did not load"},
      {"press /B\n", 1, "no pressable button"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptResult r = run_script(h, c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_NE(r.message.find(c.fragment), std::string::npos) << r.message;
  }
}

TEST_F(HarnessTest, JournalRecordsSceneLoadsAndEvents) {
  Harness h(options(), modules);
  ASSERT_TRUE(h.start(0));
  h.step();
  ASSERT_TRUE(h.load_scene(1));
  h.step();
  std::vector<std::string> lines;
  for (const auto& e : journal_entries()) lines.push_back(e.kind + ": " + e.text);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"scene: 0 scenes/a.json", "event: marked_1", "scene: 1 scenes/b.json", "event: marked_2"}));
}

TEST_F(HarnessTest, PreferencesSurviveARestart) {
  auto o = options();
  o.data_dir = root / "player";
  {
    Harness h(o, modules);
    ASSERT_TRUE(h.start(0));
    h.prefs().set_string("Coming_GP", "Yes");
    h.prefs().set_float("savedVolume", 0.25f);
    h.step();
  }
  Harness again(o, modules);
  EXPECT_EQ(again.prefs().get_string("Coming_GP", ""), "Yes");
  EXPECT_FLOAT_EQ(again.prefs().get_float("savedVolume", 1.0f), 0.25f);
  EXPECT_EQ(again.prefs().get_int("marker", 0), 1);
  EXPECT_TRUE(fs::exists(root / "player/analytics.jsonl"));
}

TEST_F(HarnessTest, ABadSceneDoesNotStartAndNamesTheProblem) {
  write("scenes/a.json", R"({"objects": [{"components": [{"type": "Marker", "value": "one"}]}]})");
  Harness h(options(), modules);
  EXPECT_FALSE(h.start(0));
  ASSERT_FALSE(h.engine().load_errors().empty());
  EXPECT_NE(h.engine().load_errors()[0].text().find("scenes/a.json#/objects/0/components/0/value"), std::string::npos);
  EXPECT_TRUE(h.world().roots().empty());
  const auto errors = check_data(root / "data", modules);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(HarnessTest, AdvertisingCallbacksArriveDuringFrames) {
  auto o = options();
  o.ads.init_delay = 0.5;
  Harness h(o, modules);
  ASSERT_TRUE(h.start(0));
  bool done = false;
  h.ads().initialize([&] { done = true; });
  h.run(0.3);
  EXPECT_FALSE(done);
  h.run(0.3);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace bw
