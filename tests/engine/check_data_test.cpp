/*
 * Writes small game data folders to disk, runs check_data on them and looks for the expected error
 * by file, JSON pointer and message, then compares the text describe_types gives for one
 * component. A case starts from a valid skeleton and adds to it or overwrites parts of it, so the
 * expected error comes from what the case wrote. Both calls take the same module list, which makes
 * the Lamp type known to the JSON and to the description. The order within a case matters: clear,
 * skeleton, case files, check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "tests/support/data_folder.hpp"
#include "tests/support/glb.hpp"
#include "tests/support/skinned_glb.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Offers one number, one reference and one handler, so the description test meets each of these
// kinds of line. Its default of 0.5 and both description strings are compared there word for word,
// so a change here needs the same change in that test.
struct Lamp : Behaviour {
  float brightness = 0.5f;
  Ref<Lamp> next;
  void Toggle() {}
  static void describe(TypeBuilder<Lamp>& t) {
    t.field<&Lamp::brightness>("brightness", "0 dark, 1 full").field<&Lamp::next>("next", "lamp lit after this one");
    t.handler<&Lamp::Toggle>("Toggle");
  }
};

class LampModule final : public EngineModule {
 public:
  // The string is the name JSON gives as "type" and the heading of the block in the description.
  void register_types(TypeRegistry& r) override { r.add<Lamp>("Lamp"); }
};

struct CheckDataTest : bw::testing::DataFolder {
  std::vector<std::shared_ptr<EngineModule>> modules{std::make_shared<LampModule>()};
};

// Every JSON file under scenes/ and templates/ is checked, or named when nothing reaches it.
TEST_F(CheckDataTest, SeesEveryFileAndEveryTemplate) {
  // An error has to match in file and pointer exactly, while the fragment may stand anywhere in
  // its text. An empty pointer is compared too: it goes with errors on a whole file, and with the
  // contrast error, which names the label by its object path and is filed under scenes/main.json
  // although the label is written in one.json.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // beside a valid build list and scene
    std::string file;                                        // empty: no error
    std::string pointer;
    std::string fragment;
  };
  // The contrast case in numbers: white has a relative luminance of 1 and #27AE60 about 0.315, so
  // 1.05 / 0.365 gives about 2.9, under the 4.5 needed. Two details sit in the case that expects
  // no error: "LIFT" finds the clip Lift, so clip names match whatever their letter case, and the
  // bone follower is two levels below the model, so the search for a skinned model goes past the
  // direct parent.
  const std::vector<Case> cases = {
      {"only reached files", {{"scenes/levels/one.json", R"({"objects": []})"}}, "", "", ""},
      {"an unlisted scene with an unknown type",
       {{"scenes/extra.json", R"({"objects": [{"components": [{"type": "Lmp"}]}]})"}},
       "scenes/extra.json",
       "",
       "no scene of the build list reaches this file"},
      {"an unused template file", {{"templates/props.json", R"({"templates": {}})"}}, "templates/props.json", "", "reaches"},
      {"an unused template with an unknown type",
       {{"templates/used.json", R"({"templates": {"Broken": {"components": [{"type": "Nope"}]}}})"}},
       "templates/used.json",
       "/templates/Broken/components/0/type",
       "unknown component type \"Nope\""},
      {"a template with a bad field",
       {{"templates/used.json", R"({"templates": {"Dim": {"components": [{"type": "Lamp", "brightness": "x"}]}}})"}},
       "templates/used.json",
       "/templates/Dim/components/0/brightness",
       "expects a number"},
      {"a label that cannot be read on its button",
       {{"scenes/levels/one.json",
         R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [{"name": "Menu",
             "components": [{"type": "RectTransform", "size_delta": [600, 400]}], "children": [{"name": "Play",
             "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#27AE60"}], "children": [{"name": "Label",
             "components": [{"type": "RectTransform"}, {"type": "Text", "text": "PLAY"}]}]}]}]}]})"}},
       "scenes/main.json",
       "",
       "/UI/Menu/Play/Label: text \"PLAY\" (#FFFFFF) over #27AE60 has a contrast of 2.9:1; text needs 4.5:1"},
      {"a model that no file has",
       {{"scenes/levels/one.json", R"({"objects": [{"components": [{"type": "MeshRenderer", "model": "models/gone.glb"}]}]})"}},
       "scenes/levels/one.json",
       "/objects/0/components/0/model",
       "no such file"},
      {"a mesh the model does not have",
       {{"models/tri.glb", testing::TriangleModel().glb()},
        {"scenes/levels/one.json",
         R"({"objects": [{"components": [{"type": "MeshRenderer", "model": "models/tri.glb", "mesh": "Lid"}]}]})"}},
       "scenes/levels/one.json",
       "/objects/0/components/0/mesh",
       "has no mesh \"Lid\" (it has Leaf)"},
      {"a damaged model, named from a template",
       {{"models/tri.glb", testing::TriangleModel().glb().substr(0, 90)},
        {"templates/used.json",
         R"({"templates": {"Pot": {"components": [{"type": "MeshRenderer", "model": "models/tri.glb"}]}}})"}},
       "templates/used.json",
       "/templates/Pot/components/0/model",
       "truncated"},
      {"a built-in mesh that does not exist",
       {{"scenes/levels/one.json", R"({"objects": [{"components": [{"type": "MeshRenderer", "mesh": "cube"}]}]})"}},
       "scenes/levels/one.json",
       "/objects/0/components/0/mesh",
       "no built-in mesh \"cube\""},
      {"a clip the model does not have",
       {{"models/column.glb", testing::SkinnedModel().glb()},
        {"scenes/levels/one.json",
         R"({"objects": [{"components": [{"type": "MeshRenderer", "model": "models/column.glb", "clip": "dance"}]}]})"}},
       "scenes/levels/one.json",
       "/objects/0/components/0/clip",
       "has no clip \"dance\" (it has bend, Lift)"},
      {"a bone the model above does not have",
       {{"models/column.glb", testing::SkinnedModel().glb()},
        {"templates/used.json",
         R"({"templates": {"Dog": {"components": [{"type": "MeshRenderer", "model": "models/column.glb"}],
             "children": [{"name": "HatSlot", "components": [{"type": "BoneFollower", "bone": "head"}]}]}}})"}},
       "templates/used.json",
       "/templates/Dog/children/0/components/0/bone",
       "no bone \"head\" (models/column.glb has root, top)"},
      {"a bone follower with no skinned model above",
       {{"scenes/levels/one.json",
         R"({"objects": [{"children": [{"components": [{"type": "BoneFollower", "bone": "head"}]}]}]})"}},
       "scenes/levels/one.json",
       "/objects/0/children/0/components/0/bone",
       "no skinned model above it"},
      {"a clip and a bone that are there",
       {{"models/column.glb", testing::SkinnedModel().glb()},
        {"scenes/levels/one.json",
         R"({"objects": [{"components": [{"type": "MeshRenderer", "model": "models/column.glb", "clip": "LIFT"}],
             "children": [{"children": [{"components": [{"type": "BoneFollower", "bone": "top"}]}]}]}]})"}},
       "",
       "",
       ""},
      {"a model and its mesh that are there",
       {{"models/tri.glb", testing::TriangleModel().glb()},
        {"scenes/levels/one.json",
         R"({"objects": [{"components": [{"type": "MeshRenderer", "model": "models/tri.glb", "mesh": "Tri"}]}]})"}},
       "",
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a leftover such as scenes/extra.json would be reported as unreached in the
    // later cases that expect no error.
    clear();
    // The skeleton is a chain: the build list names main.json, which names used.json as a template
    // file and includes one.json. A case that puts its content in either of those two is therefore
    // reached; a file under another name in scenes/ or templates/ is not.
    write("scenes/build.json", R"({"scenes": ["scenes/main.json"]})");
    write("scenes/main.json",
          R"({"template_files": ["templates/used.json"], "objects": [{"include": "scenes/levels/one.json"}]})");
    write("scenes/levels/one.json", R"({"objects": [{"components": [{"type": "Lamp"}]}]})");
    write("templates/used.json", R"({"templates": {}})");
    // Comes after the skeleton because several cases reuse the names one.json and used.json, and
    // their text must replace the valid one.
    for (const auto& [f, text] : c.files) write(f, text);
    const auto errors = check_data(dir, modules);
    // An empty file name asks for no errors at all, which is stricter than the search below:
    // there, further errors beside the expected one are let through.
    if (c.file.empty()) {
      EXPECT_TRUE(errors.empty()) << all(errors);
      continue;
    }
    bool found = false;
    for (const auto& e : errors)
      found = found || (e.file == c.file && e.pointer == c.pointer && e.text().find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << all(errors);
  }
}

TEST_F(CheckDataTest, DescribeTypesListsFieldsTheirTypesDefaultsDescriptionsAndHandlers) {
  const std::string text = describe_types(modules);
  // The reference line of the block also ends in "Lamp" and a newline, but the heading stands
  // before it and find returns the first match. The assertion below is needed because substr
  // throws when given npos as its start.
  const auto at = text.find("Lamp\n");
  ASSERT_NE(at, std::string::npos) << text;
  // Cuts from the heading up to, but not including, the newline that ends the handler line. If the
  // handler were not listed, both searches would give npos and the cut would run to the end of the
  // text, so the comparison would fail and show it.
  const std::string lamp = text.substr(at, text.find("\n", text.find("handler Toggle", at)) - at);
  EXPECT_EQ(lamp,
            "Lamp\n"
            "  brightness: a number, default 0.5\n"
            "      0 dark, 1 full\n"
            "  next: a reference to an object with a Lamp\n"
            "      lamp lit after this one\n"
            "  handler Toggle()");
  // The engine's own types are there too.
  EXPECT_NE(text.find("\nAudioSource\n"), std::string::npos);
}

}  // namespace
}  // namespace bw
