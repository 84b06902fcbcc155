// The words a player reads, found in raw scene data with their place, and named by check-data
// where a catalogue has no entry for them.
#include "platform/engine/shown_strings.hpp"

#include <gtest/gtest.h>

#include "platform/core/messages.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/data_folder.hpp"

namespace bw {
namespace {

// Collects the texts a player reads from scene and template files, using a small component that
// has marked and unmarked members side by side. The mark, shown_text(), belongs to the field or
// handler named just before it, so words, lines and Say are marked while id and Tag are not. The
// fixture registers the component, each test writes JSON into the data folder, and shown_strings
// walks that folder with the registry to tell which values count. Its result then feeds
// catalogue_template or untranslated.
struct Sign : Behaviour {
  std::string words, id;
  std::vector<std::string> lines;
  void Say(std::string) {}
  void Tag(std::string) {}
  static void describe(TypeBuilder<Sign>& t) {
    t.field<&Sign::words>("words").shown_text().field<&Sign::id>("id").field<&Sign::lines>("lines").shown_text();
    t.handler<&Sign::Say>("Say").shown_text().handler<&Sign::Tag>("Tag");
  }
};

struct ShownStringsTest : testing::DataFolder {
  TypeRegistry types;
  void SetUp() override {
    DataFolder::SetUp();
    types.add<Sign>("Sign");
  }
  void TearDown() override {
    // The language is set through a free function and outlives the fixture, so it is put back for
    // the tests that follow.
    set_language("en");
    DataFolder::TearDown();
  }
};

TEST_F(ShownStringsTest, FindsMarkedFieldsOverridesAndHandlerArgumentsWithTheirPlace) {
  // No object here declares an id for "#s" to match, so the handler's argument has to be found
  // without its target.
  write("scenes/a.json", R"({"objects": [{"name": "S", "components": [
    {"type": "Sign", "words": "Hello there", "id": "not shown", "lines": ["One", "42"]},
    {"type": "Button", "onClick": [{"target": "#s", "handler": "Say", "arg": "Said aloud"},
                                   {"target": "#s", "handler": "Tag", "arg": "a tag"}]}]},
    {"template": "T", "overrides": {"Deep/Path:Sign": {"words": "Overridden"}, "Sign": {"id": "x"}}}]})");
  write("templates/t.json", R"({"templates": {"T": {"components": [{"type": "Sign", "words": "From a template"}]}}})");
  // A file that does not parse adds no strings and must not keep the others from being searched.
  write("scenes/broken.json", "{ not json");
  const auto found = shown_strings(dir, types);
  std::vector<std::string> seen;
  // One line per find lets a single comparison cover file, place, text and order. The place is a
  // JSON pointer, in which a slash inside a key is written ~1: the key Deep/Path:Sign appears as
  // Deep~1Path:Sign.
  for (const ShownString& s : found) seen.push_back(s.file + "#" + s.pointer + " " + s.text);
  // Digits alone need no translation; a field or handler not marked is not a player's.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "scenes/a.json#/objects/0/components/0/words Hello there",
                      "scenes/a.json#/objects/0/components/0/lines/0 One",
                      "scenes/a.json#/objects/0/components/1/onClick/0/arg Said aloud",
                      "scenes/a.json#/objects/1/overrides/Deep~1Path:Sign/words Overridden",
                      "templates/t.json#/templates/T/components/0/words From a template",
                  }));
  // Each entry carries its place as a "#." comment above the msgid and leaves the msgstr empty for
  // the translator.
  const std::string pot = catalogue_template(found);
  EXPECT_NE(pot.find("#. data/scenes/a.json#/objects/0/components/0/words\nmsgid \"Hello there\"\nmsgstr \"\""),
            std::string::npos)
      << pot;
  EXPECT_NE(pot.find("charset=UTF-8"), std::string::npos) << "msgcat needs the template's charset";
}

TEST_F(ShownStringsTest, TheGermanCatalogueNamesWhatItLacks) {
  // The catalogues must be in use before untranslated runs, since it compares against them.
  use_catalogues(find_catalogues(dir / "data"));
  ASSERT_NE(std::find(languages().begin(), languages().end(), "de"), languages().end()) << "the build compiles po/de.po";
  write("scenes/a.json",
        R"({"objects": [{"components": [{"type": "Sign", "words": "PLAY", "lines": ["Never written before"]}]}]})");
  const auto missing = untranslated(shown_strings(dir, types));
  // PLAY has a German entry, so only the made-up sentence remains; the size is asserted because
  // element 0 is read next.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].file, "scenes/a.json");
  EXPECT_EQ(missing[0].pointer, "/objects/0/components/0/lines/0");
  EXPECT_NE(missing[0].message.find("\"Never written before\" has no entry in the de catalogue"), std::string::npos);
}

}  // namespace
}  // namespace bw
