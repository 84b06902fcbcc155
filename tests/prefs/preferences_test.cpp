/*
 * Checks the in-memory side of Preferences: typed reads with defaults, and which changes reach the
 * backend when. The fixture swaps the database for a backend that copies each commit into a list,
 * or throws while a flag is set. Tests change values, call commit() or destroy the object, then
 * compare the list. The list, the flag and the logged warnings live in the fixture, so they can
 * still be read after the preferences and their backend are gone.
 */
#include "platform/prefs/preferences.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/log.hpp"

namespace bw {
namespace {

using Changes = std::map<std::string, Preferences::Value, std::less<>>;
using Removals = std::set<std::string, std::less<>>;

struct Commit {
  Changes changed;
  Removals removed;
};

// Records every commit; can be told to fail, as a full disk would.
class RecordingBackend : public PreferencesBackend {
 public:
  // Keeps references to the list and the flag: a test can switch failure on and off after the
  // backend has been handed over, and both must outlive it.
  RecordingBackend(Changes initial, std::vector<Commit>& commits, bool& failing)
      : initial_(std::move(initial)), commits_(commits), failing_(failing) {}
  Changes load_all() override { return initial_; }
  void commit(const Changes& changed, const Removals& removed) override {
    // Thrown before anything is recorded, so the list holds successful commits only.
    if (failing_) throw std::runtime_error("disk full");
    commits_.push_back({changed, removed});
  }

 private:
  Changes initial_;
  std::vector<Commit>& commits_;
  bool& failing_;
};

class PreferencesCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    set_log_sink([this](LogLevel level, std::string_view text) {
      // Keeps warnings and errors; lower levels are dropped so that a count of one means one
      // complaint.
      if (level >= LogLevel::warning) logged.emplace_back(text);
    });
  }
  // The sink captures the fixture, so it has to go before the fixture does.
  void TearDown() override { set_log_sink(nullptr); }

  std::unique_ptr<Preferences> open(Changes initial = {}) {
    return std::make_unique<Preferences>(std::make_unique<RecordingBackend>(std::move(initial), commits, failing));
  }

  std::vector<Commit> commits;
  bool failing = false;
  std::vector<std::string> logged;
};

// A value is readable only as the type it was written with. Nothing is converted: the string "12"
// read as an int gives the default -5, and the whole float 3.0 does too. An empty string counts as
// stored, so it comes back instead of "dflt".
TEST(Preferences, ReadsReturnTheValueOnlyForTheStoredType) {
  struct Case {
    const char* name;
    Preferences::Value stored;
    std::int32_t as_int;
    float as_float;
    std::string as_string;
  };
  // Defaults used below: int -5, float 2.5, string "dflt".
  const Case cases[] = {
      {"int", std::int32_t{7}, 7, 2.5f, "dflt"},
      {"int max", std::int32_t{2147483647}, 2147483647, 2.5f, "dflt"},
      {"int min", std::int32_t{-2147483647 - 1}, -2147483647 - 1, 2.5f, "dflt"},
      {"float", 0.4f, -5, 0.4f, "dflt"},
      {"whole float", 3.0f, -5, 3.0f, "dflt"},
      {"string", std::string("Yes"), -5, 2.5f, "Yes"},
      {"numeric string", std::string("12"), -5, 2.5f, "12"},
      {"empty string", std::string(), -5, 2.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences prefs;
    // Calls the setter that matches the alternative held. The branches are compile-time, since the
    // lambda is instantiated for each type and a string could not be passed to set_int.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) prefs.set_int("key", v);
          if constexpr (std::is_same_v<T, float>) prefs.set_float("key", v);
          if constexpr (std::is_same_v<T, std::string>) prefs.set_string("key", v);
        },
        c.stored);
    EXPECT_TRUE(prefs.has("key"));
    EXPECT_EQ(prefs.get_int("key", -5), c.as_int);
    EXPECT_EQ(prefs.get_float("key", 2.5f), c.as_float);
    EXPECT_EQ(prefs.get_string("key", "dflt"), c.as_string);
  }
}

TEST(Preferences, AbsentAndRemovedKeysGiveTheDefault) {
  Preferences prefs;
  EXPECT_FALSE(prefs.has("Coins"));
  EXPECT_EQ(prefs.get_int("Coins", 500), 500);
  EXPECT_EQ(prefs.get_float("savedMusicVolume", 0.4f), 0.4f);
  EXPECT_EQ(prefs.get_string("Coming_GP"), "");

  prefs.set_string("Coming_GP", "Yes");
  prefs.remove("Coming_GP");
  EXPECT_FALSE(prefs.has("Coming_GP"));
  EXPECT_EQ(prefs.get_string("Coming_GP", "none"), "none");
}

TEST(Preferences, WritingAnotherTypeReplacesTheOldValue) {
  Preferences prefs;
  prefs.set_int("Car3", 1);
  prefs.set_string("Car3", "owned");
  // The default shows that the old 1 is gone: a key holds one value of one type, not one per type.
  EXPECT_EQ(prefs.get_int("Car3", 0), 0);
  EXPECT_EQ(prefs.get_string("Car3"), "owned");
}

TEST_F(PreferencesCommit, NothingChangedMeansNoBackendCall) {
  auto prefs = open({{"SelectedDog", std::int32_t{2}}});
  prefs->commit();
  prefs->set_int("SelectedDog", 2);  // same value again, as a per-frame writer does
  // Removing a key that is not there must not mark anything as changed, or a frame doing so would
  // cost a database write.
  prefs->remove("never_written");
  EXPECT_FALSE(prefs->dirty());
  prefs->commit();
  EXPECT_TRUE(commits.empty());
}

// For each key the last operation of the frame decides, and a key ends up in one of the two sets,
// not both. Coming_GP is removed and then written, so it is a change; temp is written and then
// removed, so it is a removal.
TEST_F(PreferencesCommit, OneCallCarriesTheFramesChangesAndRemovals) {
  auto prefs = open({{"Direct_mode2", std::int32_t{1}}, {"Coming_GP", std::string("Yes")}});
  EXPECT_EQ(prefs->get_int("Direct_mode2"), 1);
  prefs->set_int("unlockLevel_mode1", 2);
  prefs->set_float("savedVolume", 0.5f);
  prefs->remove("Direct_mode2");
  prefs->remove("Coming_GP");
  prefs->set_string("Coming_GP", "Yes");  // removed, then written again in the same frame
  prefs->set_int("temp", 1);
  prefs->remove("temp");  // written, then removed
  prefs->commit();

  ASSERT_EQ(commits.size(), 1u);
  const Changes expected_changed{
      {"Coming_GP", std::string("Yes")}, {"savedVolume", 0.5f}, {"unlockLevel_mode1", std::int32_t{2}}};
  EXPECT_EQ(commits[0].changed, expected_changed);
  // temp is listed although the backend never held it, so a backend has to accept the removal of a
  // key it does not know.
  EXPECT_EQ(commits[0].removed, (Removals{"Direct_mode2", "temp"}));
  EXPECT_FALSE(prefs->dirty());

  prefs->commit();
  EXPECT_EQ(commits.size(), 1u);
}

// Changes from failed frames pile up and go out together. After two failures the first successful
// commit carries the coins and the removal from frame one as well as Car2 from frame two.
TEST_F(PreferencesCommit, FailedCommitKeepsChangesForTheNextFrame) {
  auto prefs = open({{"old", std::int32_t{1}}});
  failing = true;
  prefs->set_int("totalCoins_Earned", 700);
  prefs->remove("old");
  prefs->commit();
  prefs->set_int("Car2", 1);
  prefs->commit();
  EXPECT_TRUE(prefs->dirty());
  // The session reads its own unsaved value, so a failed save does not undo progress on screen.
  EXPECT_EQ(prefs->get_int("totalCoins_Earned"), 700);
  EXPECT_EQ(logged.size(), 1u) << "one error line, not one per frame";

  failing = false;
  prefs->commit();
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].changed, (Changes{{"Car2", std::int32_t{1}}, {"totalCoins_Earned", std::int32_t{700}}}));
  EXPECT_EQ(commits[0].removed, (Removals{"old"}));
  EXPECT_FALSE(prefs->dirty());
}

TEST_F(PreferencesCommit, DestructionCommitsTheLastFrame) {
  auto prefs = open();
  prefs->set_int("firstscene", 1);
  // No commit() was called, so the one recorded below must come from the destructor.
  prefs.reset();
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].changed, (Changes{{"firstscene", std::int32_t{1}}}));
}

}  // namespace
}  // namespace bw
