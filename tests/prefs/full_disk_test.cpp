// A full disk: progress stays visible, nothing is lost while there is no room, and saving
// resumes by itself once there is.
#include "tests/prefs/full_disk.hpp"

#include <gtest/gtest.h>

#include "platform/prefs/sqlite_backend.hpp"
#include "tests/prefs/store_folder.hpp"

namespace bw {
namespace {

using testing::FullDisk;

// Gives each test a store folder from the base fixture plus a disk that can be made to refuse
// writes. Tests keep their preferences in locals or reset them, so the stores are closed before
// the disk is unregistered.
class FullDiskStore : public testing::StoreFolder {
 protected:
  // What a later start finds in the store.
  int stored(std::string_view key) {
    // Leaves the disk with room for the rest of the test, so what is read back does not depend on
    // refused writes.
    disk.full = false;
    return open_preferences(dir)->get_int(key, -1);
  }
  // Commits frame after frame until the backend took the changes, for at most `frames`.
  static bool commit_until_saved(Preferences& p, int frames) {
    for (int frame = 0; frame < frames && p.dirty(); ++frame) p.commit();
    // Asked again after the loop, so a save on the last allowed frame still counts.
    return !p.dirty();
  }

  FullDisk disk;
};

TEST_F(FullDiskStore, CommitsThatFailAreRetriedUntilThereIsRoom) {
  auto prefs = open_preferences(dir);
  prefs->set_int("unlockLevel_mode1", 3);
  prefs->commit();
  // Set after a first commit has gone through, so the store already exists and the later changes
  // are what meets the full disk.
  disk.full = true;
  prefs->set_int("unlockLevel_mode1", 4);
  prefs->set_int("totalCoins_Earned", 150);
  for (int frame = 0; frame < 5; ++frame) prefs->commit();
  EXPECT_TRUE(prefs->dirty());
  // Shows that SQLite really ran into the refusal; a backend that never tried to write would also
  // leave the changes dirty.
  EXPECT_GT(disk.refused.load(), 0);
  EXPECT_EQ(prefs->get_int("unlockLevel_mode1"), 4);
  EXPECT_NE(prefs->unsaved_notice().find("the disk is full"), std::string::npos);
  disk.full = false;
  EXPECT_TRUE(commit_until_saved(*prefs, 120));
  // Closes the store first, so the values checked next come from the file and not from this
  // session's memory.
  prefs.reset();
  EXPECT_EQ(stored("unlockLevel_mode1"), 4);
  EXPECT_EQ(stored("totalCoins_Earned"), 150);
}

TEST_F(FullDiskStore, AHealthyStoreOpensWithItsProgressAndSavesOnceThereIsRoom) {
  for (bool journal_left : {false, true}) {
    SCOPED_TRACE(journal_left ? "a crash left the last change in the journal" : "after a clean exit");
    disk.full = false;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
      auto prefs = open_preferences(dir);
      prefs->set_int("unlockLevel_mode1", 5);
      prefs->set_int("totalCoins_Earned", 250);
    }
    if (journal_left) {
      sqlite3* crashed = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &crashed), SQLITE_OK);
      // Closing the last connection normally folds the WAL into the main file and deletes it. With
      // this switch the update stays in the WAL: the main file still says 250 coins and the
      // journal says 300, so a load that skipped the journal would show up as 250.
      sqlite3_db_config(crashed, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      ASSERT_EQ(
          sqlite3_exec(crashed, "UPDATE preferences SET value = 300 WHERE key = 'totalCoins_Earned'", nullptr, nullptr, nullptr),
          SQLITE_OK);
      sqlite3_close(crashed);
      ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    }
    const int coins = journal_left ? 300 : 250;
    // Set before opening, so that loading itself has to cope without room, not just the commits
    // after it.
    disk.full = true;
    logged.clear();
    auto prefs = open_preferences(dir);
    EXPECT_EQ(prefs->get_int("unlockLevel_mode1"), 5);
    EXPECT_EQ(prefs->get_int("totalCoins_Earned"), coins);
    EXPECT_EQ(count(LogLevel::warning, "nothing will be saved"), 1) << (logged.empty() ? "" : logged[0].second);
    EXPECT_EQ(prefs->unsaved_notice(), "Your progress is shown, but nothing will be saved: the disk is full.");
    prefs->set_int("unlockLevel_mode1", 6);
    for (int frame = 0; frame < 5; ++frame) prefs->commit();
    EXPECT_TRUE(prefs->dirty());
    disk.full = false;
    EXPECT_TRUE(commit_until_saved(*prefs, 120));
    EXPECT_EQ(count(LogLevel::info, "saving works again"), 1);
    EXPECT_EQ(prefs->unsaved_notice(), "");
    prefs.reset();
    EXPECT_EQ(stored("unlockLevel_mode1"), 6);
    EXPECT_EQ(stored("totalCoins_Earned"), coins);
    EXPECT_TRUE(testing::aside_files(dir).empty());
  }
}

}  // namespace
}  // namespace bw
