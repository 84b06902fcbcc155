// Stores written by other versions of the game: older ones are brought forward with all they
// hold, newer ones are read and never changed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_backend.hpp"
#include "tests/prefs/store_folder.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

using bw::testing::aside_files;
using bw::testing::read_file;
using StoreVersions = bw::testing::StoreFolder;

// The game's table as every version so far has made it.
const std::string table = "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";
// A player's progress and consent, and a key only a later game knows.
const std::string progress =
    "INSERT INTO preferences VALUES ('ConsentAccepted', 'int', 1), ('unlockLevel_mode1', 'int', 4),"
    " ('SelectedCar', 'string', 'Car 2'), ('Volume', 'float', 0.5), ('FutureKey', 'string', 'kept');";

struct Db {
  explicit Db(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  ~Db() { sqlite3_close(db); }
  std::string run(const std::string& sql) {
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string text = error ? error : "";
    sqlite3_free(error);
    return text;
  }
  long long number(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    long long n = -12345;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
  }
  sqlite3* db = nullptr;
};

void expect_progress(Preferences& prefs) {
  EXPECT_EQ(prefs.get_int("ConsentAccepted"), 1);
  EXPECT_EQ(prefs.get_int("unlockLevel_mode1"), 4);
  EXPECT_EQ(prefs.get_string("SelectedCar"), "Car 2");
  EXPECT_FLOAT_EQ(prefs.get_float("Volume"), 0.5f);
  EXPECT_EQ(prefs.get_string("FutureKey"), "kept");
}

TEST_F(StoreVersions, AnOlderStoreIsBroughtForwardWithEverythingItHolds) {
  struct Case {
    const char* name;
    std::string sql;
    bool wal;
  };
  // Version 0: the stores of the game before stores carried a version.
  const Case cases[] = {
      {"version 0", table + progress, true},
      {"version 0 without a WAL", table + progress, false},
      {"version 0 with a table of someone's own", table + progress + "CREATE TABLE notes (n); INSERT INTO notes VALUES (7);",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    logged.clear();
    {
      Db old(file);
      if (c.wal) {
        ASSERT_EQ(old.run("PRAGMA journal_mode=WAL"), "");
      }
      ASSERT_EQ(old.run(c.sql), "");
    }
    {
      auto prefs = open_preferences(dir);
      expect_progress(*prefs);
      prefs->set_int("unlockLevel_mode1", 5);
    }
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    EXPECT_TRUE(aside_files(dir).empty());
    Db now(file);
    EXPECT_EQ(now.number("PRAGMA user_version"), SqlitePreferencesBackend::version);
    if (c.sql.find("notes") != std::string::npos) {
      EXPECT_EQ(now.number("SELECT n FROM notes"), 7) << "a table the game does not know is kept";
    }
    auto again = open_preferences(dir);
    EXPECT_EQ(again->get_int("unlockLevel_mode1"), 5);
    EXPECT_EQ(again->get_string("FutureKey"), "kept");
  }
}

TEST_F(StoreVersions, AnUpgradeThatCannotRunNowChangesNothingAndRunsNextTime) {
  {
    Db old(file);
    ASSERT_EQ(old.run("PRAGMA journal_mode=WAL;" + table + progress), "");
  }
  {
    Db other(file);
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");
    auto prefs = open_preferences(dir);  // another instance holds the store throughout
    EXPECT_EQ(prefs->get_int("ConsentAccepted"), 0) << "played from memory this time";
    prefs->set_int("ConsentAccepted", 0);
    other.run("ROLLBACK");
  }
  EXPECT_EQ(Db(file).number("PRAGMA user_version"), 0);
  EXPECT_EQ(Db(file).number("SELECT value FROM preferences WHERE key = 'ConsentAccepted'"), 1);
  EXPECT_TRUE(aside_files(dir).empty());
  auto prefs = open_preferences(dir);
  expect_progress(*prefs);
  EXPECT_EQ(Db(file).number("PRAGMA user_version"), SqlitePreferencesBackend::version);
}

TEST_F(StoreVersions, ANewerStoreIsShownButNeverChanged) {
  struct Case {
    const char* name;
    std::string sql;
    bool readable;
  };
  const std::string newer = "PRAGMA user_version = " + std::to_string(SqlitePreferencesBackend::version + 1) + ";";
  const Case cases[] = {
      {"the same table", newer + table + progress, true},
      {"more tables, an index and a trigger",
       newer + table + progress +
           "CREATE TABLE achievements (name TEXT); CREATE INDEX by_type ON preferences (type);"
           "CREATE TRIGGER stamp AFTER UPDATE ON preferences BEGIN INSERT INTO achievements VALUES (new.key); END;",
       true},
      {"a column more",
       newer +
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, changed INTEGER DEFAULT 0)"
           " WITHOUT ROWID;" +
           progress.substr(0, progress.find(" VALUES")) + " (key, type, value)" + progress.substr(progress.find(" VALUES")),
       true},
      {"a version that is no version", "PRAGMA user_version = -3;" + table + progress, true},
      {"no table of ours", newer + "CREATE TABLE saves (slot INTEGER, blob BLOB);", false},
      {"our table with other columns", newer + "CREATE TABLE preferences (name TEXT, data BLOB);", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    logged.clear();
    {
      Db db(file);
      ASSERT_EQ(db.run(c.sql), "");
    }
    const std::string before = read_file(file);
    for (int start = 0; start < 2; ++start) {
      auto prefs = open_preferences(dir);
      if (c.readable) expect_progress(*prefs);
      prefs->set_int("ConsentAccepted", 0);
      prefs->set_int("Coins", 99);
      prefs->commit();
      EXPECT_EQ(prefs->get_int("Coins"), 99) << "the session plays on in memory";
    }
    EXPECT_TRUE(read_file(file) == before) << "not one byte changed";
    EXPECT_TRUE(aside_files(dir).empty());
    const auto said = warnings();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find("newer version"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
  }
}

}  // namespace
}  // namespace bw
