/*
 * Writes small JSON scenes to a temporary directory, loads them into the fixture's world and
 * checks the components that result. One test drives a loaded canvas and animator end to end
 * through the shared log, one feeds the loader faulty components and looks at where each error
 * points, and one samples animation tracks frame by frame. Every test goes through load(), which
 * returns the loader's errors, so a test checks those before it uses objects from the scene.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "models_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// Scene files declare the model components with their fields, as the game's scenes do.
struct SceneDataTest : ModelsTest {
  // Owned by the fixture: created empty for each test and removed with everything in it by the
  // destructor.
  fs::path dir;
  SceneDataTest() {
    // Process id plus test name keeps test processes that run side by side out of each other's
    // files. current_test_info() is set here because gtest builds the fixture as part of running
    // the test.
    dir = fs::temp_directory_path() /
          ("bw_models_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier process with the same id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SceneDataTest() override { fs::remove_all(dir); }
  std::vector<LoadContext::Error> load(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(dir / "scene.json") << text;
    // A second call overwrites the file but does not reset the world.
    return load_scene_file(world, dir, "scene.json");
  }
};

TEST_F(SceneDataTest, UiAnimatorAndAudioLoadFromSceneData) {
  // Bindings refer to the recorder by its id, "#rec", so handlers in the canvas and in the
  // animator write to the same log. The slider's value of 4 lies outside its 0 to 1 range on
  // purpose.
  const auto errors = load(R"J({"objects": [
    {"name": "rec", "id": "rec", "components": [{"type": "Recorder"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "anchored_position": [0, -100], "size_delta": [300, 80]},
        {"type": "Image", "sprite": "button_green", "color": "#FFFFFF", "fill_method": "horizontal", "fill_amount": 0.5},
        {"type": "Button", "onClick": [{"target": "#rec", "handler": "Note", "arg": "play"}, {"target": "#rec", "handler": "Poke"}]}]},
      {"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "min_value": 0, "max_value": 1, "value": 4, "onValueChanged": [{"target": "#rec", "handler": "Value"}]}]}]},
    {"name": "Fade", "components": [
      {"type": "Animator", "controller": "fade",
       "parameters": [{"name": "fadeToBlack", "type": "bool", "default": false}, {"name": "speed", "type": "float", "default": 2}],
       "clips": [{"name": "Intro", "length": 0.5, "events": [{"time": 0.5, "handlers": [{"target": "#rec", "handler": "Note", "arg": "Start_Level"}]}]},
                 {"name": "Black", "loop": true}],
       "transitions": [{"parameter": "fadeToBlack", "to": "Black"}]},
      {"type": "AudioSource", "clip": "click", "volume": 0.5, "play_on_awake": false}]}
  ]})J");
  for (const auto& e : errors) ADD_FAILURE() << e.text();
  // Stops here on any error, since the lookups below dereference what they find.
  ASSERT_TRUE(errors.empty());

  auto* slider = world.find("Canvas/Volume")->get<Slider>();
  EXPECT_EQ(slider->value(), 1.0f);  // scene values are clamped too, silently
  auto* img = world.find("Canvas/Play")->get<Image>();
  EXPECT_EQ(img->fill_amount(), 0.5f);
  auto* anim = world.find("Fade")->get<Animator>();
  // The data names no starting state; the first clip in the list is the one playing.
  EXPECT_EQ(anim->current_state(), "Intro");
  EXPECT_EQ(anim->get_float("speed"), 2.0f);

  // The button sits 100 units below the canvas centre (640, 360), hence y = 260.
  EXPECT_NE(models.ui.click({640, 260}), nullptr);
  // 40 frames of 1/60 s are about 0.67 s, past the end of the 0.5 s clip.
  frames(40);  // the intro clip ends: its event at the end fires once
  anim->set_bool("fadeToBlack", true);
  frames(1);
  EXPECT_EQ(anim->current_state(), "Black");
  // The two click handlers come first, in the order they are listed, then the clip's event. There
  // is no "Value 1" entry, so clamping the slider during loading notified nobody.
  EXPECT_EQ(take(), (Log{"Note play", "Poke", "Note Start_Level"}));
  EXPECT_EQ(world.find("Fade")->get<AudioSource>()->volume(), 0.5f);

  // Copies carry the data: a placed copy of the animator has the clips and bindings.
  Object* copy = world.instantiate(*world.find("Fade"));
  EXPECT_EQ(copy->get<Animator>()->clips.size(), 2u);
  EXPECT_EQ(copy->get<Animator>()->clips[0].events.at(0).handlers.bindings().size(), 1u);
}

TEST_F(SceneDataTest, BadModelDataIsReportedWithItsPointer) {
  // pointer and message are fragments: the full pointer also leads through the object and
  // component that hold the bad value.
  struct Case {
    const char* component;
    const char* pointer;
    const char* message;
  };
  const std::vector<Case> cases = {
      {R"({"type": "Image", "fill_method": "diagonal"})", "/fill_method", "expects one of"},
      {R"({"type": "Animator", "clips": [{"length": 1}]})", "/clips/0/name", "needs \"name\""},
      {R"({"type": "Animator", "clips": [{"name": "a", "events": [{"time": 1, "handler": []}]}]})", "/clips/0/events/0/handler",
       "unknown key"},
      {R"({"type": "Animator", "parameters": [{"name": "x", "type": "bool", "default": 1}]})", "/parameters/0/default",
       "expects a boolean"},
      {R"({"type": "Animator", "parameters": [{"name": "x"}]})", "/parameters/0/type", "needs \"type\""},
      {R"({"type": "Animator", "transitions": [{"parameter": "go"}]})", "/transitions/0/to", "needs \"to\""},
      {R"({"type": "Button", "onClick": [{"target": "/nowhere", "handler": "Poke"}]})", "/onClick/0/target", "unresolved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // Wraps the component in a scene with a single object; the closing text ends the component
    // list, the object, the object list and the root.
    const auto errors = load(std::string(R"({"objects": [{"name": "x", "components": [)") + c.component + "]}]}");
    // Also guards errors[0] in the failure message below.
    ASSERT_FALSE(errors.empty());
    // Pointer and message must match in the same error; other errors beside it are allowed.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const LoadContext::Error& e) {
      return e.pointer.find(c.pointer) != std::string::npos && e.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << errors[0].text();
  }
}

// A door that swings open when its animator is switched on: the clip's track turns the leaf
// from its scene pose to open and holds it there; a misspelt property is refused by the loader.
TEST_F(SceneDataTest, AClipTrackMovesItsObjectWhileTheAnimatorPlays) {
  // The two tracks start at different times: rotation has keys at 0 and 1 s, position only from
  // 0.5 s. That separates blending between keys from holding before the first one.
  const auto errors = load(R"J({"objects": [
    {"name": "Door", "components": [
      {"type": "Animator", "enabled": false, "clips": [{"name": "Open", "length": 1, "tracks": [
        {"path": "Leaf", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Leaf", "property": "position", "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]}]}],
     "children": [{"name": "Leaf", "transform": {"position": [0, 0, 0]}}]}
  ]})J");
  for (const auto& e : errors) ADD_FAILURE() << e.text();
  ASSERT_TRUE(errors.empty());
  Object* leaf = world.find("Door/Leaf");
  auto* anim = world.find("Door")->get<Animator>();
  // Steps of 0.25 s have an exact binary value, so the clip times below add up without rounding.
  world.frame(0.25);
  EXPECT_NEAR(leaf->local_euler().y, 0, 1e-3) << "a switched-off animator moves nothing";
  anim->set_enabled(true);
  world.frame(0.25);
  // The clip starts at 0 when the animator is enabled, not when the scene loads. A quarter of the
  // way from 0 to 90 degrees is 22.5.
  EXPECT_NEAR(leaf->local_euler().y, 22.5, 1e-2);
  EXPECT_NEAR(leaf->local_position().y, 0, 1e-4) << "held at the first key before it";
  world.frame(0.25);
  world.frame(0.25);
  // At 0.75 s the position is halfway between its keys at 0.5 s and 1 s, which gives 0.5.
  EXPECT_NEAR(leaf->local_position().y, 0.5, 1e-3);
  // Four more steps take the time to 1.75 s, well past the clip's length of 1 s.
  for (int i = 0; i < 4; ++i) world.frame(0.25);
  EXPECT_NEAR(leaf->local_euler().y, 90, 1e-2) << "held at the last key";
  EXPECT_NEAR(leaf->local_position().y, 1, 1e-4);

  // This clip also leaves out "length", but so does the "Black" clip in the first test, which
  // loads without errors. The refusal is therefore about the property.
  const auto bad = load(R"J({"objects": [{"name": "D", "components": [{"type": "Animator", "clips": [{"name": "Open",
    "tracks": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]}]}]})J");
  ASSERT_FALSE(bad.empty());
  EXPECT_NE(bad.front().text().find("property"), std::string::npos) << bad.front().text();
}

}  // namespace
}  // namespace bw::test
