/*
 * Runs the preferences against real SQLite files, checking what a later start finds after a clean
 * close, damage, an unusable path or a kill. Tests write through open_preferences(), destroy that
 * object to close the store, and then reopen it or inspect the file through a separate connection,
 * so the results come from disk and not from memory. The helpers overwrite files with raw bytes,
 * run SQL and check integrity without the store's own code. The last test forks a writer, kills it
 * at random moments and compares the file with the frames it had reported.
 */
#include "platform/prefs/sqlite_backend.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/prefs/store_folder.hpp"
#include "tests/support/text_shape.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

using bw::testing::matches_shape;

void write_file(const fs::path& path, std::string_view bytes) {
  // Replaces the whole content, so nothing of a longer earlier file remains behind the new bytes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs the check on its own connection, as a later start of the game would see the file.
std::string integrity_of(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Opened without the create flag: a missing file gives "cannot open", where a newly created
  // empty database would pass the check as "ok".
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    result = "cannot prepare";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
      // The text belongs to the statement, so it is copied into the result before the statement is
      // finalized.
      result =
          sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  // SQLite usually hands out a connection even when opening fails, so it is closed on both paths;
  // closing null does nothing.
  sqlite3_close(db);
  return result;
}

void run_sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

using bw::testing::aside_files;
using bw::testing::read_file;
using SqlitePreferences = bw::testing::StoreFolder;

TEST_F(SqlitePreferences, ValuesSurviveCloseAndReopen) {
  // A key that would end the statement and drop the table if it were pasted into SQL text instead
  // of bound as a value.
  const std::string odd_key = "x'); DROP TABLE preferences; --";
  // The length is given because a plain C string would end at the NUL and leave just "a".
  const std::string with_nul("a\0b", 3);
  {
    // Neither folder is made by the test, so opening has to create the whole path.
    auto prefs = open_preferences(dir / "nested" / "deeper");
    prefs->set_int("unlockLevel_mode1", 4);
    prefs->set_int("min", std::numeric_limits<std::int32_t>::min());
    prefs->set_int("max", std::numeric_limits<std::int32_t>::max());
    prefs->set_float("savedMusicVolume", 0.1f);
    prefs->set_float("inf", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a floating-point value as NULL, so this one tests more of the
    // round trip than an ordinary float.
    prefs->set_float("nan", std::numeric_limits<float>::quiet_NaN());
    prefs->set_string("Coming_GP", "Yes");
    prefs->set_string("empty", "");
    prefs->set_string("nul", with_nul);
    prefs->set_string("utf8", "Hündchen 🐕");
    prefs->set_int(odd_key, 9);
    prefs->set_int("Direct_mode2", 1);
    prefs->commit();
    // Removed after a commit of its own, so a row already in the file has to be deleted; in the
    // same frame the two could cancel out in memory.
    prefs->remove("Direct_mode2");
    prefs->commit();
  }
  EXPECT_TRUE(warnings().empty());
  auto prefs = open_preferences(dir / "nested" / "deeper");
  EXPECT_EQ(prefs->get_int("unlockLevel_mode1"), 4);
  EXPECT_EQ(prefs->get_int("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs->get_int("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(prefs->get_float("savedMusicVolume"), 0.1f);
  EXPECT_EQ(prefs->get_float("inf"), -std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so it cannot be compared directly. The default of 1 makes a lost
  // value fail the check.
  EXPECT_TRUE(std::isnan(prefs->get_float("nan", 1.0f)));
  EXPECT_EQ(prefs->get_string("Coming_GP"), "Yes");
  EXPECT_TRUE(prefs->has("empty"));
  EXPECT_EQ(prefs->get_string("nul"), with_nul);
  EXPECT_EQ(prefs->get_string("utf8"), "Hündchen 🐕");
  EXPECT_EQ(prefs->get_int(odd_key), 9);
  EXPECT_FALSE(prefs->has("Direct_mode2"));
  // Types survive too: the int is still not readable as a float.
  EXPECT_EQ(prefs->get_float("unlockLevel_mode1", -1.0f), -1.0f);
}

TEST_F(SqlitePreferences, WritesReachTheFileOnlyOnCommit) {
  auto prefs = open_preferences(dir);
  prefs->set_int("SelectedDog", 3);
  // Counts through a fresh connection each time, which sees committed data only. A count of 0
  // therefore means that the write is still held in memory.
  auto count_rows = [&] {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences WHERE key = 'SelectedDog'", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const int n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
  };
  EXPECT_EQ(count_rows(), 0);
  prefs->commit();
  EXPECT_EQ(count_rows(), 1);
}

TEST_F(SqlitePreferences, DamagedStoreIsMovedAsideAndStartsEmpty) {
  struct Case {
    const char* name;
    // Runs on the closed store, between the session that filled it and the one that must cope with
    // it.
    void (*damage)(const fs::path& file);
    bool with_wal;
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { write_file(f, std::string(5000, '\x5a') + "not a database"); }, false},
      {"garbage with a stray wal",
       [](const fs::path& f) {
         write_file(f, "garbage");
         write_file(f.string() + "-wal", "also garbage");
       },
       true},
      {"broken table page",
       [](const fs::path& f) {
         std::string bytes = read_file(f);
         // Page 2 (default page size 4096) holds the preferences table.
         for (std::size_t i = 4096; i < 4096 + 200 && i < bytes.size(); ++i) bytes[i] = '\xff';
         write_file(f, bytes);
       },
       false},
      {"someone else's table",
       [](const fs::path& f) {
         fs::remove(f);
         run_sql(f, "CREATE TABLE preferences (a INTEGER, b BLOB)");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    logged.clear();
    {
      auto prefs = open_preferences(dir);
      // The values alone come to 12000 bytes, more than two pages of 4096, so the table spreads
      // over several pages and damage to page 2 hits a tree in real use.
      for (int i = 0; i < 300; ++i) prefs->set_string("key" + std::to_string(i), std::string(40, 'v'));
    }
    c.damage(file);
    const std::string damaged = read_file(file);

    auto prefs = open_preferences(dir);
    EXPECT_FALSE(prefs->has("key1"));
    const auto aside = aside_files(dir);
    ASSERT_FALSE(aside.empty());
    // Compared as a plain bool, so a failure does not print thousands of raw bytes.
    EXPECT_TRUE(read_file(aside[0]) == damaged) << "the damaged bytes are kept for inspection";
    EXPECT_TRUE(matches_shape(aside[0].filename().string(), "preferences.sqlite3.corrupt-########-######")) << aside[0];
    // Relies on the main file being first in the list; whatever follows may only be its WAL or
    // shared-memory companion under the same new name.
    for (std::size_t i = 1; i < aside.size(); ++i) {
      EXPECT_TRUE(aside[i].string() == aside[0].string() + "-wal" || aside[i].string() == aside[0].string() + "-shm") << aside[i];
    }
    // The stray WAL has to move along with its store. Left in place, it would lie beside the new
    // database under the name SQLite looks for.
    if (c.with_wal) {
      EXPECT_EQ(read_file(aside[0].string() + "-wal"), "also garbage");
    }
    const auto said = warnings();
    // One warning has to name both the original path and the kept copy, so that a player can find
    // the old data.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(aside[0].string()), std::string::npos) << said[0];

    prefs->set_int("ConsentAccepted", 1);
    // Closed first, so the integrity check and the reopening see the finished file of the
    // replacement store.
    prefs.reset();
    EXPECT_EQ(integrity_of(file), "ok");
    EXPECT_EQ(open_preferences(dir)->get_int("ConsentAccepted"), 1);
  }
}

TEST_F(SqlitePreferences, UnusableButUndamagedStoreIsLeftAlone) {
  // A directory in the file's place cannot be opened, yet nothing in it is ours to discard.
  fs::create_directories(file);
  // Something inside the directory, so that the test notices if its contents are moved or deleted.
  write_file(file / "keep", "x");
  auto prefs = open_preferences(dir);
  prefs->set_int("Coins", 10);
  prefs->commit();
  // The session goes on in memory even though no commit can reach a file.
  EXPECT_EQ(prefs->get_int("Coins"), 10);
  EXPECT_TRUE(aside_files(dir).empty());
  EXPECT_TRUE(fs::exists(file / "keep"));
  EXPECT_EQ(warnings().size(), 1u);
  EXPECT_EQ(prefs->unsaved_notice(), "Nothing will be saved this session: the save file cannot be used.");
}

TEST_F(SqlitePreferences, DefaultDataDirFollowsXdg) {
  auto restore = [](const char* name, const char* old) {
    if (old)
      setenv(name, old, 1);
    else
      unsetenv(name);
  };
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied because the pointers from getenv may stop being valid once setenv changes the variable.
  // The original pointers are still compared with null later, to tell an unset variable from an
  // empty one.
  const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(default_data_dir(), fs::path("/data/xdg/brightwood"));
  // The XDG rules ask for absolute paths, so a relative one is ignored and the default below HOME
  // is used.
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(default_data_dir(), fs::path("/home/player/.local/share/brightwood"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(default_data_dir(), fs::path("/home/player/.local/share/brightwood"));
  restore("XDG_DATA_HOME", old_xdg ? saved_xdg.c_str() : nullptr);
  restore("HOME", old_home ? saved_home.c_str() : nullptr);
}

// The child plays frames as fast as it can, committing each, and reports every committed frame
// through the pipe. It never returns; the parent kills it.
[[noreturn]] void play_frames(const fs::path& dir, int report_fd) {
  auto prefs = open_preferences(dir);
  // Carries on from the last stored frame, so the count runs across rounds; a new store gives -1 +
  // 1, frame 0.
  for (std::int32_t n = prefs->get_int("frame", -1) + 1;; ++n) {
    prefs->set_int("frame", n);
    // Fifty keys are used in turn, and each shares a commit with the frame number. A commit that
    // was only half applied would leave the two out of step, which the parent checks.
    prefs->set_int("k" + std::to_string(n % 50), n);
    prefs->commit();
    // Reported after the commit, so a number in the pipe stands for a frame already handed to the
    // store. A kill between the two steps leaves the store one frame ahead of the report, not
    // behind it.
    if (write(report_fd, &n, sizeof n) != sizeof n) _exit(2);
  }
}

TEST_F(SqlitePreferences, SurvivesBeingKilledMidFrame) {
  // A fixed seed repeats the same delays on each run, though where the kill lands still depends on
  // the scheduler.
  std::mt19937 rng(20240517);
  std::uniform_int_distribution<int> delay_us(0, 30000);
  std::int32_t last_reported = -1;
  // Stops starting new rounds after a minute, so a slow machine runs fewer rounds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int round = 0; round < 30 && std::chrono::steady_clock::now() < deadline; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      play_frames(dir, fds[1]);
    }
    // Leaves the child with the only write end, so its death ends the read loop below.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left by itself, say after a failed write, would not have been killed in the
    // middle of its work, and the round would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
    std::string reported;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    if (reported.size() >= sizeof(std::int32_t)) {
      // Picks the last whole number, rounding down past any partial one: 10 bytes give 10 / 4 * 4
      // - 4 = 4, the second number. When nothing was reported, the value of an earlier round stays
      // and still has to hold.
      std::memcpy(&last_reported, reported.data() + reported.size() / 4 * 4 - 4, sizeof last_reported);
    }

    if (!fs::exists(file)) continue;  // killed before the store was first created
    ASSERT_EQ(integrity_of(file), "ok");
    auto prefs = open_preferences(dir);
    ASSERT_TRUE(aside_files(dir).empty());
    const std::int32_t frame = prefs->get_int("frame", -1);
    // Greater is allowed, since the child may die after a commit and before its report.
    ASSERT_GE(frame, last_reported) << "a committed frame was lost";
    for (std::int32_t i = 0; i < 50; ++i) {
      // The newest frame m <= `frame` with m % 50 == i wrote k<i>; none at all when frame < i.
      if (frame < i) {
        EXPECT_FALSE(prefs->has("k" + std::to_string(i)));
      } else {
        // For frame 123 and i = 7, (123 - 7) % 50 is 16, so k7 must hold 107, the newest frame
        // that ends on 7 modulo 50. For i = 23 the remainder is 0 and k23 holds 123 itself.
        EXPECT_EQ(prefs->get_int("k" + std::to_string(i), -1), frame - (frame - i) % 50) << "k" << i << " at frame " << frame;
      }
    }
  }
  // Guards against an empty success: if the child were killed before its first commit in each
  // round, the checks above would hardly run.
  EXPECT_GT(last_reported, 50) << "the child should get through many frames in all rounds";
  EXPECT_TRUE(warnings().empty());
}

}  // namespace
}  // namespace bw
