#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/prefs/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

// Why a store file could not be used. Only `damaged` files are moved aside: a store that is
// merely busy or unreadable (another instance, permissions, full disk) must never be discarded.
class PreferencesStoreError : public std::runtime_error {
 public:
  // no_room: the disk is full (a write or the shared-memory file could not grow).
  enum class Kind { damaged, unavailable, no_room };
  PreferencesStoreError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Preferences kept in one SQLite table, the store's version in SQLite's user_version. An existing
// file is judged on a read-only connection first: at a version this game knows, its preferences
// table must be exactly the one this class creates, with no trigger or index on it (other tables
// are kept as they are); a file that is not a store of ours is refused as damaged before a byte
// of it changes. An older store is brought to this version in one transaction. A store of a
// version this game does not know (a newer game's) is opened read-only and never changed. Schema SQL is not trusted (no functions
// from triggers or views) and defensive mode is on. Commits never wait for another process's lock. WAL with synchronous=NORMAL: a
// commit is durable once it returns as far as a crash of the process goes (the WAL is in the OS page cache), and a power cut can
// only lose the last commits, never damage the file.
class SqlitePreferencesBackend final : public PreferencesBackend {
 public:
  // Opens or creates the file and checks it; throws PreferencesStoreError. A write-protected
  // store is opened read-only: it loads, and commits keep nothing.
  explicit SqlitePreferencesBackend(const std::filesystem::path& file);
  ~SqlitePreferencesBackend() override;
  SqlitePreferencesBackend(const SqlitePreferencesBackend&) = delete;
  SqlitePreferencesBackend& operator=(const SqlitePreferencesBackend&) = delete;

  std::map<std::string, Value, std::less<>> load_all() override;
  // One transaction per call; throws PreferencesStoreError and rolls back on failure.
  void commit(const std::map<std::string, Value, std::less<>>& changed,
              const std::set<std::string, std::less<>>& removed) override;

  void wait_for_lock(std::chrono::milliseconds longest) override;

  std::string_view unsaved_reason() const override;

  const std::filesystem::path& file() const { return file_; }
  bool read_only() const { return read_only_; }
  // The version of a store this game does not know, which is why it was opened read-only.
  std::optional<int> newer_version() const { return newer_version_; }

  // The store version this game writes.
  static const int version;

  // Opened read-only because the disk is full; commits reopen it for writing once there is room.
  bool waiting_for_room() const { return waiting_for_room_; }

 private:
  struct Schema {
    bool has_table = false;  // the preferences table
    int version = 0;
    bool operator==(const Schema&) const = default;
  };
  void open_store(bool found);
  void open_without_room();
  void reopen_for_writing();
  void open(int flags, bool immutable = false);
  int probe();  // the result code of a first read of the schema
  void read_from_private_copy();
  Schema judge_schema();  // throws when the file is not a store of ours
  void upgrade(const Schema& from);
  void check_integrity();
  void switch_to_wal();
  void close() noexcept;
  void write(const std::map<std::string, Value, std::less<>>& changed, const std::set<std::string, std::less<>>& removed);
  void exec(const char* sql);
  void prepare_statements();
  sqlite3_stmt* prepare(const char* sql);
  void step_done(sqlite3_stmt* stmt);

  std::filesystem::path file_;
  std::filesystem::path copy_dir_;  // a private copy read in place of a store that cannot be
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* select_all_ = nullptr;
  bool read_only_ = false;
  std::optional<int> newer_version_;
  bool waiting_for_room_ = false;
  bool commits_out_of_room_ = false;
  int commits_until_room_check_ = 0;
};

// The player's store: "preferences.sqlite3" in `data_dir` (created as needed). A damaged file
// is renamed to "<file>.corrupt-<YYYYmmdd-HHMMSS>" (its -wal/-shm alike) and a fresh store is
// made; so is a file that is not a store of the game's. A newer game's store is loaded read-only. A write-protected store is
// loaded read-only with a warning. If no file can be used at all, the game still runs on an in-memory store and says so.
std::unique_ptr<Preferences> open_preferences(const std::filesystem::path& data_dir);

// $XDG_DATA_HOME/brightwood, else ~/.local/share/brightwood.
std::filesystem::path default_data_dir();

}  // namespace bw
