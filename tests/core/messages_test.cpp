// The player's language: chosen from the locale, the setting or the command line, with English
// as the fallback; messages built from parts keep their parts whatever the word order.
#include "platform/core/messages.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bw {
namespace {

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : vars)
      if (const char* s = std::getenv(v)) saved_.emplace_back(v, s);
    use_catalogues(find_catalogues(std::filesystem::path(BW_SOURCE_DIR) / "data"));
  }
  void TearDown() override {
    for (const char* v : vars) unsetenv(v);
    for (const auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    set_language("en");
  }
  static void environment(std::initializer_list<std::pair<const char*, const char*>> set) {
    for (const char* v : vars) unsetenv(v);
    for (const auto& [k, v] : set) setenv(k, v, 1);
  }
  static constexpr const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(MessagesTest, TheSystemsLocaleChoosesAndEnglishIsTheFallback) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> env;
    const char* wish;
    const char* shown;
  };
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "", "de"},
      {{{"LANG", "de_AT.UTF-8@euro"}}, "", "de"},
      {{{"LANG", "fr_FR.UTF-8"}}, "", "en"},
      {{{"LANG", "C.UTF-8"}}, "", "en"},
      {{}, "", "en"},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "", "de"},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "", "en"},
      // LANGUAGE is a list of wishes: the first with a catalogue wins, English ends the search.
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de"}}, "", "de"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}}, "", "en"},
      // As gettext does: no list without a locale at all.
      {{{"LANGUAGE", "de"}}, "", "en"},
      // A setting or the command line beats the system.
      {{{"LANG", "de_DE.UTF-8"}}, "en", "en"},
      {{{"LANG", "en_US.UTF-8"}}, "de", "de"},
      {{}, "de_CH", "de"},
      {{{"LANG", "de_DE.UTF-8"}}, "xx", "en"},
      // A code names a folder: one that climbs out of the catalogues is no language.
      {{}, "../locale/de", "en"},
  };
  for (const Case& c : cases) {
    environment(c.env);
    set_language(c.wish);
    EXPECT_EQ(language(), c.shown) << "wish \"" << c.wish << "\"";
  }
}

// The game points gettext at its language through LANGUAGE; that is not the system's wish when
// the stored setting is cleared or the game starts over.
TEST_F(MessagesTest, TheGamesOwnLanguageSettingIsNotTakenForTheSystems) {
  environment({{"LANG", "de_DE.UTF-8"}});
  set_language("en");
  set_language({});
  EXPECT_EQ(language(), "de");
  environment({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en"}});
  set_language({});
  EXPECT_EQ(language(), "en") << "the system's own LANGUAGE still counts";
}

TEST_F(MessagesTest, ShowsTheCatalogueEntryOrTheEnglish) {
  set_language("de");
  EXPECT_EQ(tr("PLAY"), "SPIELEN");
  EXPECT_EQ(tr("Not in any catalogue"), "Not in any catalogue");
  EXPECT_EQ(tr(""), "") << "not the catalogue's header";
  EXPECT_EQ(trf("+{coins} coins", {{"coins", "5"}}), "+5 Münzen");
  EXPECT_TRUE(has_entry("de", "PLAY"));
  EXPECT_FALSE(has_entry("de", "Not in any catalogue"));
  EXPECT_EQ(language(), "de") << "looking up another catalogue keeps the shown one";
  set_language("en");
  EXPECT_EQ(tr("PLAY"), "PLAY");
  EXPECT_EQ(languages().front(), "en");
  EXPECT_EQ(language_name("de"), "Deutsch");
}

TEST_F(MessagesTest, FillsEachPlaceholderWhereverTheTranslationPutsIt) {
  struct Case {
    const char* pattern;
    const char* out;
  };
  const Case cases[] = {
      {"{a} then {b}", "1 then 2"},
      {"{b} before {a}, {a} again", "2 before 1, 1 again"},
      {"no parts", "no parts"},
      {"{unknown} stays", "{unknown} stays"},
      {"an open { brace", "an open { brace"},
      {"{a}", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_message(c.pattern, {{"a", "1"}, {"b", "2"}}), c.out) << c.pattern;
}

}  // namespace
}  // namespace bw
