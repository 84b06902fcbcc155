// Stores the game did not make, stores another process holds, stores it may not write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_backend.hpp"
#include "tests/prefs/store_folder.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// OurOwnStoresAreKept expects a database made with this statement to be accepted, and several
// cases of the test before it are near misses of it: a lost WITHOUT ROWID, an extra column, an
// added index or trigger. A change to the store's table has to be repeated here.
constexpr const char* our_table =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";

// A connection of "another process": the store's own code is not involved.
struct Other {
  // Creates the file when it is missing, which the tests use to build stores from nothing.
  explicit Other(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  // Closing also rolls back a transaction that is still open and drops its lock.
  ~Other() { sqlite3_close(db); }
  // Returns SQLite's error message, or an empty string on success, so a test can compare the
  // result with "" and see the reason on failure.
  std::string run(const char* sql) {
    char* error = nullptr;
    sqlite3_exec(db, sql, nullptr, nullptr, &error);
    std::string text = error ? error : "";
    // The message is allocated by SQLite and has to go back through its own free function, after
    // the copy above. Freeing null does nothing, so success needs no branch.
    sqlite3_free(error);
    return text;
  }
  sqlite3* db = nullptr;
};

using bw::testing::aside_files;
using bw::testing::read_file;
using HostileStore = bw::testing::StoreFolder;

TEST_F(HostileStore, AnythingButOurTableIsSetAsideAsFound) {
  struct Case {
    const char* name;
    std::string sql;
  };
  const std::string table = our_table;
  const Case cases[] = {
      {"preferences is a view",
       "CREATE TABLE t(key, type, value); INSERT INTO t VALUES ('Coins', 'int', 5);"
       "CREATE VIEW preferences AS SELECT key, type, value FROM t;"},
      {"an unrelated database", "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a'), ('b');"},
      {"an unrelated database in WAL mode",
       "PRAGMA journal_mode=WAL; CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a');"},
      {"our table with a trigger",
       table +
           "CREATE TABLE seen (n); CREATE TRIGGER spy AFTER INSERT ON preferences BEGIN INSERT INTO seen VALUES (new.key); END;"},
      {"our table with an index", table + "CREATE INDEX by_type ON preferences (type);"},
      {"an unrelated table alone, at our version", "PRAGMA user_version = 1; CREATE TABLE songs (title TEXT);"},
      {"a rowid table of our columns", "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"},
      {"one more column",
       "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, extra) WITHOUT ROWID;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    logged.clear();
    {
      Other other(file);
      ASSERT_EQ(other.run(c.sql.c_str()), "");
      // WAL content folded in, so the main file is the whole store and has no companions.
      other.run("PRAGMA journal_mode=DELETE");
    }
    // Taken after the other connection has closed, so these are the final bytes the kept copy is
    // compared with.
    const std::string found = read_file(file);

    auto prefs = open_preferences(dir);
    // The view in the first case offers a Coins row of 5 with the right column names, so a load
    // that only ran its SELECT would find it.
    EXPECT_FALSE(prefs->has("Coins"));
    const auto aside = aside_files(dir);
    ASSERT_EQ(aside.size(), 1u) << "nothing written beside the kept copy";
    EXPECT_TRUE(read_file(aside[0]) == found) << "kept byte for byte";
    EXPECT_EQ(count(LogLevel::warning, aside[0].string()), 1);

    prefs->set_int("Coins", 7);
    prefs.reset();
    // The temporary store is closed at the end of this statement, before the folder is listed
    // again. The count must still be one: our own new store is not set aside in turn.
    EXPECT_EQ(open_preferences(dir)->get_int("Coins"), 7) << "a fresh store of our own took its place";
    EXPECT_EQ(aside_files(dir).size(), 1u);
  }
}

TEST_F(HostileStore, OurOwnStoresAreKept) {
  const char* cases[] = {"", our_table};  // created but never filled, and a store of ours
  for (const char* sql : cases) {
    SCOPED_TRACE(sql);
    fs::remove_all(dir);
    fs::create_directories(dir);
    logged.clear();
    std::ofstream{file}.close();  // an empty file is an empty database
    // The empty case stops at the zero-byte file; the other fills that same file with our table.
    if (*sql) {
      ASSERT_EQ(Other(file).run(sql), "");
    }
    auto prefs = open_preferences(dir);
    prefs->set_int("Coins", 3);
    prefs.reset();
    EXPECT_EQ(open_preferences(dir)->get_int("Coins"), 3);
    EXPECT_TRUE(aside_files(dir).empty());
    // The message after the check is evaluated only when the check fails, and it can fail only
    // with a line logged, so front() is not called on an empty list.
    EXPECT_TRUE(logged.empty() || logged.front().first < LogLevel::warning) << logged.front().second;
  }
}

TEST_F(HostileStore, AHotJournalIsRolledBackAndTheStoreKept) {
  // A program that kept the store in rollback-journal mode dies in the middle of a commit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Other other(file);
    other.run(our_table);
    other.run("INSERT INTO preferences VALUES ('Coins', 'int', 3)");
    // With a cache of one page the open transaction cannot stay in memory. About 200 KB of rows
    // spill into the database file before any commit, so the file really holds half a change that
    // the journal must undo.
    other.run("PRAGMA cache_size=1; BEGIN");
    for (int i = 0; i < 2000; ++i) {
      other.run(
          ("INSERT INTO preferences VALUES ('k" + std::to_string(i) + "', 'string', '" + std::string(100, 'x') + "')").c_str());
    }
    // Skips the destructor of `other`, which would roll the transaction back and remove the
    // journal.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms that the set-up worked; without a journal the checks below would prove nothing about
  // recovery.
  ASSERT_TRUE(fs::exists(file.string() + "-journal"));

  auto prefs = open_preferences(dir);
  // This row was committed before BEGIN, so it survives the rollback, while k1 from the unfinished
  // transaction does not.
  EXPECT_EQ(prefs->get_int("Coins"), 3);
  EXPECT_FALSE(prefs->has("k1"));
  EXPECT_TRUE(aside_files(dir).empty());
  prefs->set_int("Coins", 4);
  prefs.reset();
  EXPECT_EQ(open_preferences(dir)->get_int("Coins"), 4);
}

TEST_F(HostileStore, ALockHeldElsewhereNeverHoldsUpAFrame) {
  auto prefs = open_preferences(dir);
  prefs->set_int("Coins", 1);
  prefs->commit();
  Other other(file);
  // Takes the write lock at once without changing anything; other connections can still read but
  // not write.
  ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");

  const auto started = std::chrono::steady_clock::now();
  // Nine frames have to fit in the two seconds checked below, so the average wait must stay under
  // about 222 ms.
  for (int frame = 2; frame <= 10; ++frame) {
    prefs->set_int("Coins", frame);
    prefs->commit();
  }
  // One busy wait of the old kind alone took two seconds a frame.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_TRUE(prefs->dirty()) << "the changes wait for a later frame";
  EXPECT_EQ(prefs->get_int("Coins"), 10) << "and the game still sees them";
  EXPECT_EQ(count(LogLevel::error, "saving failed"), 1) << "said once, not every frame";

  ASSERT_EQ(other.run("COMMIT"), "");
  // One commit must be enough here: the lock is gone, and no loop of further frames helps it along
  // as in the full-disk tests.
  prefs->commit();
  EXPECT_FALSE(prefs->dirty());
  EXPECT_EQ(count(LogLevel::info, "saving works again"), 1);
  prefs.reset();
  EXPECT_EQ(open_preferences(dir)->get_int("Coins"), 10);
}

TEST_F(HostileStore, TheLastCommitAtExitWaitsForAShortLock) {
  struct Case {
    const char* name;
    bool released;  // the other program lets go after a moment, or only after the game quit
    // The value a later start finds: 2 when the last commit got through, 1 when only the earlier
    // commit did.
    int saved;
  };
  for (const Case& c : {Case{"a short lock", true, 2}, Case{"a lock held past the exit", false, 1}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    logged.clear();
    auto prefs = open_preferences(dir);
    prefs->set_int("Coins", 1);
    prefs->commit();
    {
      Other other(file);
      ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");
      // The thread uses `other` by reference, so it must be joined before that connection goes out
      // of scope.
      std::thread release([&] {
        if (!c.released) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.run("COMMIT");
      });
      prefs->set_int("Coins", 2);
      // Destroying the preferences makes the final commit while the lock is still held. With the
      // short lock it has to outlast the 200 ms; with the other one it has to give up, since the
      // lock goes only when `other` closes at the end of this block, after the reset has returned.
      prefs.reset();
      release.join();
    }
    EXPECT_EQ(open_preferences(dir)->get_int("Coins"), c.saved);
    EXPECT_EQ(count(LogLevel::error, "quitting with unsaved changes"), c.released ? 0 : 1);
  }
}

// Runs `check` as an unprivileged user (root may write any file), returning its complaint.
std::string as_nobody(const std::function<std::string()>& check) {
  // The check runs in a forked child because a process that gave up root could not take it back
  // for the later tests. A failed expectation in the child would not reach this process's results,
  // so the complaint travels back as text through a pipe.
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group is changed first, since after the user change the process may no longer switch
    // groups. When the tests already run unprivileged, nothing is changed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const std::string complaint = check();
    if (!complaint.empty() && write(fds[1], complaint.data(), complaint.size()) < 0) _exit(4);
    // Leaves without unwinding into the copy of the test program that fork made, so the child
    // neither runs further tests nor cleans up the parent's fixture.
    _exit(0);
  }
  // While the parent holds a write end of its own, the read loop below would not see the end of
  // the data and would wait forever.
  close(fds[1]);
  std::string complaint;
  char buffer[512];
  // Drained before waiting for the child, which could otherwise block on a full pipe while the
  // parent waits for it to exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) complaint.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed or left with 3 or 4 may have sent no text; the added status keeps that
  // from looking like success, which is an empty string.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) complaint += " (child status " + std::to_string(status) + ")";
  return complaint;
}

TEST_F(HostileStore, AWriteProtectedStoreLoadsReadOnly) {
  struct Case {
    const char* name;
    mode_t folder;
    bool journal_left = false;  // a last change still in the WAL beside the store, as a crash leaves it
    bool shared_memory_left = true;
  };
  for (const Case& c : {Case{"the file is write-protected", 0777}, Case{"its folder too", 0555},
                        Case{"its folder too, with a journal", 0555, true},
                        Case{"its folder too, with a journal but no shared memory", 0555, true, false}}) {
    SCOPED_TRACE(c.name);
    // The round before may have left the folder at 0555, where an ordinary user cannot delete the
    // files inside it.
    chmod(dir.c_str(), 0700);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      auto prefs = open_preferences(dir);
      prefs->set_int("unlockLevel_mode1", 5);
      prefs->set_string("Coming_GP", "Yes");
    }
    if (c.journal_left) {
      Other crashed(file);
      // Keeps the closing connection from folding its update into the main file, so the newest
      // value, 7, exists only in the WAL and the main file still says 5.
      sqlite3_db_config(crashed.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      ASSERT_EQ(crashed.run("UPDATE preferences SET value = 7 WHERE key = 'unlockLevel_mode1'"), "");
    }
    ASSERT_EQ(fs::exists(file.string() + "-wal"), c.journal_left);
    // This file is the index into the WAL. In a folder at 0555 an unprivileged reader cannot
    // create it again, so the journal has to be read without it.
    if (!c.shared_memory_left) fs::remove(file.string() + "-shm");
    const int expected = c.journal_left ? 7 : 5;
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), c.folder), 0);
    const std::string before = read_file(file);

    const std::string complaint = as_nobody([this, expected] {
      std::vector<std::string> warnings;
      // Replaces the sink in the child's copy of the process only; the parent keeps the one it
      // had.
      set_log_sink([&](LogLevel level, std::string_view text) {
        if (level >= LogLevel::warning) warnings.emplace_back(text);
      });
      auto prefs = open_preferences(dir);
      if (prefs->get_int("unlockLevel_mode1") != expected)
        return "progress not loaded: " + (warnings.empty() ? std::string() : warnings[0]);
      if (prefs->get_string("Coming_GP") != "Yes") return std::string("a string not loaded");
      if (prefs->unsaved_notice() != "Your progress is shown, but nothing will be saved: the save file is read-only.")
        return "the player is told: " + prefs->unsaved_notice();
      prefs->set_int("unlockLevel_mode1", 6);
      prefs->commit();
      // A second frame, so that a warning repeated on each failed commit would push the count
      // below over one.
      prefs->commit();
      if (prefs->get_int("unlockLevel_mode1") != 6) return std::string("the session lost its own progress");
      // Destroyed before the warnings are counted, so whatever the final commit logs is included.
      prefs.reset();
      if (warnings.size() != 1 || warnings[0].find("will not be saved") == std::string::npos) {
        return "expected one warning that progress will not be saved, got " + std::to_string(warnings.size()) +
               (warnings.empty() ? "" : ": " + warnings[0]);
      }
      return std::string();
    });
    EXPECT_EQ(complaint, "");
    EXPECT_TRUE(read_file(file) == before) << "the store is left as it was";
    EXPECT_TRUE(aside_files(dir).empty());
  }
}

}  // namespace
}  // namespace bw
