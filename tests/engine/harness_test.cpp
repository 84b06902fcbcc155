/*
 * Drives a Harness the way a tool or a script would: it writes two tiny scenes to a temporary
 * folder, starts one, steps frames, and sends presses, keys and script lines. The results are read
 * back through preferences, design events, the journal and a press counter. The Marker and Counter
 * components turn a scene start or a button press into something that can be checked. Much of the
 * state carries over inside a test, such as the loaded scene and the running press count, so the
 * order of the checks matters.
 */
#include "platform/harness/harness.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/journal.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Writes a preference and a design event when it starts, so scripts have something to expect.
struct Marker : Behaviour {
  // With the defaults a start stores marker = 1 and sends marked_1; scene b sets value to 2, so
  // the checks can tell which scene started last.
  std::string key = "marker";
  int value = 1;
  void start() override {
    world()->facility<Preferences>()->set_int(key, value);
    world()->facility<Analytics>()->design_event("marked_" + std::to_string(value));
  }
  static void describe(TypeBuilder<Marker>& t) { t.field<&Marker::key>("key").field<&Marker::value>("value"); }
};

// Counts the presses that reach it.
struct Counter : Behaviour {
  int pokes = 0;
  void Poke() { ++pokes; }
  static void describe(TypeBuilder<Counter>& t) { t.handler<&Counter::Poke>("Poke"); }
};

class TestModule final : public EngineModule {
 public:
  void register_types(TypeRegistry& r) override {
    r.add<Marker>("Marker");
    r.add<Counter>("Counter");
  }
};

// Gives each test its own folder with a valid build list, in which index 0 is a.json and index 1
// is b.json. Tests that need another first scene overwrite a.json before they start the harness.
struct HarnessTest : ::testing::Test {
  fs::path root;
  std::vector<std::shared_ptr<EngineModule>> modules{std::make_shared<TestModule>()};
  void SetUp() override {
    // The test name is part of the path, so tests of this fixture that run at the same time in
    // separate processes do not share files.
    root = fs::temp_directory_path() /
           ("bw_harness_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run left behind, since TearDown may not have been reached. The
    // folders are then made by hand because an ofstream does not create missing directories.
    fs::remove_all(root);
    fs::create_directories(root / "data/scenes");
    write("scenes/build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
    write("scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": 1}]}]})");
    write("scenes/b.json", R"({"objects": [{"name": "B", "children": [{"name": "Hidden", "active": false}]},
                                           {"name": "M", "components": [{"type": "Marker", "value": 2}]}]})");
    // The journal is reached through free functions and outlives a harness; entries from an
    // earlier test would break the test that compares the whole list.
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
      {"wait-for /B/Hidden 0.2\n", 1, "/B/Hidden is not shown after 0.2 s"},
      {"expect-text /Nowhere hello\n", 1, "no object at /Nowhere"},
      {"wait 0.1\nexpect-active /B maybe\n", 2, "\"maybe\" is not true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptResult r = run_script(h, c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_NE(r.message.find(c.fragment), std::string::npos) << r.message;
  }
}

// A button under a full-screen cover, a locked one and a free one, for presses a finger makes.
TEST_F(HarnessTest, APressReachesOnlyWhatAClickAtTheCentreWould) {
  // Under reaches 100 units to each side of the centre and Cover 150, so Cover hides it whole.
  // Free and Locked sit 400 units out and begin at 300, clear of Cover. Cover is the last child
  // and so lies on top; it has an Image but no Button, which is enough to block a press.
  write("scenes/a.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]}], "children": [
      {"name": "Free", "components": [{"type": "RectTransform", "anchored_position": [-400, 0], "size_delta": [200, 80]},
                                      {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Counter", "handler": "Poke"}]}]},
      {"name": "Locked", "components": [{"type": "RectTransform", "anchored_position": [400, 0], "size_delta": [200, 80]},
                                        {"type": "Image"}, {"type": "Button", "interactable": false}]},
      {"name": "Under", "components": [{"type": "RectTransform", "anchored_position": [0, 0], "size_delta": [200, 80]},
                                       {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Counter", "handler": "Poke"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "size_delta": [300, 300]}, {"type": "Image"}]}]},
    {"name": "Counter", "components": [{"type": "Counter"}]}]})");
  Harness h(options(), modules);
  ASSERT_TRUE(h.start(0));
  h.step();
  // A reference into the live component, so each check below reads the current count. It holds
  // only while the Counter exists, so no scene may be loaded in this test after it is taken.
  const int& pokes = h.find("/Counter")->get<Counter>()->pokes;

  EXPECT_TRUE(h.press("/Canvas/Free"));
  EXPECT_EQ(pokes, 1);
  struct Case {
    const char* path;
    const char* why;
  } cases[] = {
      {"/Canvas/Under", "/Canvas/Under is covered by /Canvas/Cover"},
      {"/Canvas/Locked", "/Canvas/Locked refuses the press"},
      {"/Canvas/Hidden", "/Canvas/Hidden is not shown"},
      {"/Canvas/Cover", "no pressable button at /Canvas/Cover"},
      {"/Nowhere", "no pressable button at /Nowhere"},
  };
  // None of the five refusals may run a handler, so the count is still 1 after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const PressResult r = h.press(c.path);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
  }
  EXPECT_EQ(pokes, 1) << "nothing under the cover was reached";
  const ScriptResult s = run_script(h, "press /Canvas/Under\n");
  EXPECT_NE(s.message.find("covered by /Canvas/Cover"), std::string::npos) << s.message;

  // A forced press reaches the covered control, and still not a locked one.
  EXPECT_TRUE(run_script(h, "force-press /Canvas/Under\n").ok);
  EXPECT_EQ(pokes, 2);
  EXPECT_FALSE(h.force_press("/Canvas/Locked"));

  // Once the cover goes, the press goes through.
  h.find("/Canvas/Cover")->set_active(false);
  EXPECT_TRUE(h.press("/Canvas/Under"));
  EXPECT_EQ(pokes, 3);

  // In a window of another shape the click lands where the control is drawn.
  for (const Vec2 size : {Vec2(800, 600), Vec2(1920, 1080), Vec2(720, 720)}) {
    // Free is drawn at another place in each of these window shapes, and a press has to follow it.
    // Three sizes add three presses: 3 + 3 = 6.
    h.world().facility<UiSystem>()->set_screen_size(size);
    EXPECT_TRUE(h.press("/Canvas/Free")) << size.x << "x" << size.y;
  }
  EXPECT_EQ(pokes, 6);
}

// An uneven frame rate still runs the time asked for and repeats with the same seed.
TEST_F(HarnessTest, JitteredFramesRunTheTimeAskedAndRepeat) {
  // Runs one harness with the given seed and jitter and collects the lengths of 20 frames, taken
  // after about three seconds so that a drift between two runs would have had time to show.
  auto frames_for = [&](std::uint64_t seed, double jitter, std::vector<double>& deltas) {
    Harness::Options o = options();
    o.seed = seed;
    o.frame_jitter = jitter;
    Harness h(o, modules);
    EXPECT_TRUE(h.start(0));
    const double before = h.world().time().unscaled_time;
    h.run(2.0);
    const double ran = h.world().time().unscaled_time - before;
    // Time passes in whole frames, so the run may end late by less than its longest frame: 1.5
    // frame times at a jitter of 0.5.
    EXPECT_GE(ran, 2.0 - 1e-9);
    EXPECT_LT(ran, 2.0 + 1.5 * o.frame_time);
    // About one second is left to the three-second mark, well inside the limit of 1.5.
    EXPECT_TRUE(h.run_until([&] { return h.world().time().unscaled_time - before >= 3.0; }, 1.5));
    for (int i = 0; i < 20; ++i) {
      h.step();
      deltas.push_back(h.world().time().unscaled_delta);
    }
  };
  std::vector<double> a, b, c, even;
  frames_for(7, 0.5, a);
  frames_for(7, 0.5, b);
  frames_for(8, 0.5, c);
  frames_for(7, 0.0, even);
  // The lengths are compared as exact doubles: the same seed must give the same sequence, not a
  // similar one.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, even);
  for (double d : a) {
    // A jitter of 0.5 lets a frame last from half to one and a half times 1/60 s, about 0.0083 to
    // 0.025 s. The 1e-12 allows for rounding.
    EXPECT_GE(d, 0.5 / 60.0 - 1e-12);
    EXPECT_LE(d, 1.5 / 60.0 + 1e-12);
  }
  for (double d : even) EXPECT_DOUBLE_EQ(d, 1.0 / 60.0);
}

TEST_F(HarnessTest, JournalRecordsSceneLoadsAndEvents) {
  Harness h(options(), modules);
  ASSERT_TRUE(h.start(0));
  h.step();
  ASSERT_TRUE(h.load_scene(1));
  h.step();
  std::vector<std::string> lines;
  for (const auto& e : journal_entries()) lines.push_back(e.kind + ": " + e.text);
  // The whole list is compared, so order counts: a scene's load is recorded before the event its
  // Marker sends, and nothing else may be recorded in between.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"scene: 0 scenes/a.json", "event: marked_1", "scene: 1 scenes/b.json", "event: marked_2"}));
}

TEST_F(HarnessTest, PreferencesSurviveARestart) {
  auto o = options();
  o.data_dir = root / "player";
  {
    // The inner scope ends this harness before the second one opens the same player folder.
    Harness h(o, modules);
    ASSERT_TRUE(h.start(0));
    h.prefs().set_string("Coming_GP", "Yes");
    h.prefs().set_float("savedVolume", 0.25f);
    h.step();
  }
  Harness again(o, modules);
  // The second harness is never started, so no Marker runs in it and the value 1 can only come
  // from the stored file. Each fallback differs from the stored value, so a lost preference would
  // show.
  EXPECT_EQ(again.prefs().get_string("Coming_GP", ""), "Yes");
  EXPECT_FLOAT_EQ(again.prefs().get_float("savedVolume", 1.0f), 0.25f);
  EXPECT_EQ(again.prefs().get_int("marker", 0), 1);
  EXPECT_TRUE(fs::exists(root / "player/analytics.jsonl"));
}

TEST_F(HarnessTest, ABadSceneDoesNotStartAndNamesTheProblem) {
  write("scenes/a.json", R"({"objects": [{"components": [{"type": "Marker", "value": "one"}]}]})");
  Harness h(options(), modules);
  EXPECT_FALSE(h.start(0));
  // Must stop the test when the list is empty, because the next line reads its first element.
  ASSERT_FALSE(h.engine().load_errors().empty());
  EXPECT_NE(h.engine().load_errors()[0].text().find("scenes/a.json#/objects/0/components/0/value"), std::string::npos);
  // A failed load leaves no objects behind, not even those without a fault. The check of the same
  // folder then reports the one mistake once.
  EXPECT_TRUE(h.world().roots().empty());
  const auto errors = check_data(root / "data", modules);
  EXPECT_EQ(errors.size(), 1u);
}

// A rewarded video fills the window: a script reaches nothing beneath it, and the back key takes
// its close button, as a player's would.
TEST_F(HarnessTest, ARewardedVideoTakesPressesAndTheBackKey) {
  write("scenes/a.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "size_delta": [200, 80]}, {"type": "Image"},
                                      {"type": "Button", "cancel": true, "onClick": [{"target": "/Counter", "handler": "Poke"}]}]}]},
    {"name": "Counter", "components": [{"type": "Counter"}]}]})");
  auto o = options();
  o.ads.load_delay = 0.1;
  Harness h(o, modules);
  ASSERT_TRUE(h.start(0));
  const int& pokes = h.find("/Counter")->get<Counter>()->pokes;
  h.ads().rewarded_video().load(AdRequest{}, "unit");
  // Runs past the load delay of 0.1 s, since the video can be shown only once it has loaded.
  h.run(0.3);
  ASSERT_TRUE(h.ads().rewarded_video().show());
  h.step();

  const ScriptResult pressed = run_script(h, "press /Canvas/Back\n");
  EXPECT_FALSE(pressed.ok);
  EXPECT_NE(pressed.message.find("covered by the rewarded video"), std::string::npos) << pressed.message;
  EXPECT_TRUE(run_script(h, "key back\n").ok);
  EXPECT_FALSE(h.ads().showing());
  EXPECT_EQ(pokes, 0) << "the back key went past the video to the screen beneath";

  // With the video gone, both reach the screen again.
  EXPECT_TRUE(run_script(h, "key back\npress /Canvas/Back\n").ok);
  // One from the back key, which presses the button marked "cancel", and one from the direct
  // press.
  EXPECT_EQ(pokes, 2);
}

TEST_F(HarnessTest, AdvertisingCallbacksArriveDuringFrames) {
  auto o = options();
  o.ads.init_delay = 0.5;
  Harness h(o, modules);
  ASSERT_TRUE(h.start(0));
  bool done = false;
  h.ads().initialize([&] { done = true; });
  // With a delay of 0.5 s the callback is still due after 0.3 s and has come by 0.6 s.
  h.run(0.3);
  EXPECT_FALSE(done);
  h.run(0.3);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace bw
