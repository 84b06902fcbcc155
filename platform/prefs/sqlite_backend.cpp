#include "platform/prefs/sqlite_backend.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/core/log.hpp"

namespace bw {
namespace {

using Kind = PreferencesStoreError::Kind;

constexpr const char* file_name = "preferences.sqlite3";
// SQLite keeps this text in the schema as written; the check of an existing store compares it.
constexpr std::string_view create_table_sql =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* select_all_sql = "SELECT key, type, value FROM preferences";

// How each store version becomes the next, in order: entry n brings version n to n + 1. The
// first stores carried no version (0); they hold the same table, so recording the version is the
// whole step. A new step goes at the end with a test that starts from a store of its version.
constexpr const char* upgrade_steps[] = {
    "",  // 0 -> 1
};
constexpr int current_version = static_cast<int>(std::size(upgrade_steps));

// Only these codes say the bytes on disk are bad; everything else (busy, locked, I/O, no
// permission, disk full) may pass, and the file must then be left alone.
Kind kind_of(int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Kind::damaged;
  // A write refused for want of space, or a shared-memory file that cannot grow.
  if (primary == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE) return Kind::no_room;
  return Kind::unavailable;
}

// Commits (frames) between two looks for room on a full disk: about a second of play.
constexpr int room_check_interval = 60;

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view doing, Kind kind) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw PreferencesStoreError(kind, concat(doing, ": ", message, " (code ", rc, ")"));
}

std::string_view column_text(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

void bind_text(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_STATIC: the statement is stepped and reset before the caller's string goes away.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

struct TypeName {
  const char* operator()(std::int32_t) const { return "int"; }
  const char* operator()(float) const { return "float"; }
  const char* operator()(const std::string&) const { return "string"; }
};

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the damaged file and its WAL companions; returns the new name of the main file.
std::filesystem::path move_aside(const std::filesystem::path& file) {
  const std::string stamp = file.string() + ".corrupt-" + timestamp();
  std::string target = stamp;
  // Two damaged stores within one second must not overwrite the first one kept aside.
  for (int n = 2; std::filesystem::exists(target) || std::filesystem::exists(target + "-wal"); ++n) {
    target = concat(stamp, "-", n);
  }
  std::filesystem::rename(file, target);
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    std::error_code ec;
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, target + suffix);
  }
  return target;
}

}  // namespace

const int SqlitePreferencesBackend::version = current_version;

SqlitePreferencesBackend::SqlitePreferencesBackend(const std::filesystem::path& file) : file_(file) {
  std::error_code ec;
  const bool found = std::filesystem::exists(file, ec);
  try {
    try {
      open_store(found);
    } catch (const PreferencesStoreError& e) {
      // A healthy store on a full disk: opening it for writing needs room (the shared-memory
      // file, a journal-mode switch), reading it needs none.
      if (!found || e.kind() != Kind::no_room) throw;
      close();
      open_without_room();
    }
  } catch (...) {
    close();
    std::error_code ec;
    if (!copy_dir_.empty()) std::filesystem::remove_all(copy_dir_, ec);
    throw;
  }
}

void SqlitePreferencesBackend::open_without_room() {
  // In exclusive locking mode SQLite keeps the WAL's index in its own memory instead of the
  // shared-memory file, which there is no room to create; the journal is still read. That lock
  // needs a connection that could write, though this one never does (nor checkpoints on close).
  open(SQLITE_OPEN_READWRITE);
  exec("PRAGMA locking_mode=EXCLUSIVE");
  const Schema schema = judge_schema();
  check_integrity();
  if (!schema.has_table) throw PreferencesStoreError(Kind::no_room, "the disk is full and the store holds no preferences yet");
  if (schema.version > current_version) newer_version_ = schema.version;
  select_all_ = prepare(select_all_sql);
  read_only_ = true;
  waiting_for_room_ = true;
  commits_until_room_check_ = room_check_interval;
  sqlite3_busy_timeout(db_, 0);
}

void SqlitePreferencesBackend::reopen_for_writing() {
  commits_until_room_check_ = room_check_interval;
  close();
  try {
    read_only_ = false;
    open_store(true);
    waiting_for_room_ = false;
    log_info("preferences: there is room on the disk again; ", file_.string(), " is open for saving");
  } catch (const PreferencesStoreError& e) {
    // Still no room (or the store changed meanwhile): back to reading, changes kept pending.
    close();
    try {
      open_without_room();
    } catch (const PreferencesStoreError&) {
      close();  // the next check tries again from the start
      read_only_ = true;
      waiting_for_room_ = true;
    }
    throw PreferencesStoreError(Kind::no_room, concat("there is still no room to save: ", e.what()));
  }
}

std::string_view SqlitePreferencesBackend::unsaved_reason() const {
  if (waiting_for_room_ || commits_out_of_room_) return "the disk is full";
  if (read_only_) return "the save file is read-only";
  return {};
}

void SqlitePreferencesBackend::open_store(bool found) {
  {
    std::error_code ec;
    const std::filesystem::path& file = file_;
    if (found) {
      // Judged on a connection that cannot write, so a store that is not ours is kept aside
      // exactly as found.
      open(SQLITE_OPEN_READONLY);
      int probed = probe();
      if (probed == SQLITE_READONLY_ROLLBACK) {
        // A crash in the middle of a commit left a hot journal: rolling it back restores the
        // file as it was last committed, which any reader must see first.
        close();
        open(SQLITE_OPEN_READWRITE);
        probe();
        close();
        open(SQLITE_OPEN_READONLY);
        probed = probe();
      }
      // A WAL store in a write-protected folder cannot get its shared-memory file; with no WAL
      // left beside it (a clean exit), the main file alone is the whole store.
      const bool journal = std::filesystem::exists(file.string() + "-wal", ec);
      bool frozen = (probed == SQLITE_READONLY_DIRECTORY || probed == SQLITE_READONLY_CANTINIT) && !journal;
      if (frozen) {
        close();
        open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
      } else if (probed != SQLITE_OK && journal && access(file.parent_path().c_str(), W_OK) != 0) {
        // A crash's journal in a write-protected folder, without the shared-memory file SQLite
        // needs to read it: the store and its journal are read from a private copy instead.
        close();
        read_from_private_copy();
        frozen = true;
      }
      const Schema schema = judge_schema();
      check_integrity();
      // A store of a version this game does not know (a newer one) is only ever read: not one
      // byte of it changes, so that version still finds it as it left it.
      const bool known = schema.version >= 0 && schema.version <= current_version;
      if (!frozen && known) {
        close();
        open(SQLITE_OPEN_READWRITE);
      }
      // SQLite falls back to reading when the file is write-protected: progress is then shown
      // but cannot be saved.
      read_only_ = !copy_dir_.empty() || !known || sqlite3_db_readonly(db_, "main") == 1;
      if (!known) newer_version_ = schema.version;
      if (read_only_) {
        if (known) {
          if (!schema.has_table)
            throw PreferencesStoreError(Kind::unavailable, "the store is read-only and holds no preferences yet");
          select_all_ = prepare(select_all_sql);
        } else {
          const std::string newer = concat("it was saved by a newer version of the game (store version ", schema.version,
                                           ", this one knows up to ", current_version, ") and ");
          if (!schema.has_table)
            throw PreferencesStoreError(Kind::unavailable, newer + "holds no preferences this one can read; it is left as it is");
          try {
            select_all_ = prepare(select_all_sql);
          } catch (const PreferencesStoreError& e) {
            throw PreferencesStoreError(
                Kind::unavailable, concat(newer, "its preferences cannot be read here (", e.what(), "); it is left as it is"));
          }
        }
      } else {
        // The file could have been swapped since it was judged.
        if (judge_schema() != schema) throw PreferencesStoreError(Kind::unavailable, "the store changed while it was checked");
        switch_to_wal();
        upgrade(schema);
        prepare_statements();
      }
    } else {
      open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      switch_to_wal();
      upgrade(Schema{});
      prepare_statements();
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, newer_version_ ? 1 : 0, nullptr);
    // From here on a frame never waits for another process's lock: a busy commit fails at
    // once and its changes wait for a later frame.
    sqlite3_busy_timeout(db_, 0);
  }
}

void SqlitePreferencesBackend::read_from_private_copy() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brightwood-store-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw PreferencesStoreError(Kind::unavailable, "the store's journal cannot be read in its write-protected folder");
  copy_dir_ = pattern;
  for (const char* suffix : {"", "-wal"}) {
    std::error_code ec;
    std::filesystem::copy_file(file_.string() + suffix, copy_dir_ / (file_.filename().string() + suffix), ec);
    if (ec) throw PreferencesStoreError(Kind::unavailable, concat("copying the write-protected store: ", ec.message()));
  }
  open(SQLITE_OPEN_READONLY);
  const int probed = probe();
  if (probed != SQLITE_OK) fail(db_, probed, "reading the copy of a write-protected store", kind_of(probed));
}

int SqlitePreferencesBackend::probe() {
  return sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
}

void SqlitePreferencesBackend::open(int flags, bool immutable) {
  std::string name = copy_dir_.empty() ? file_.string() : (copy_dir_ / file_.filename()).string();
  if (immutable) {
    // As a URI: the path escaped, and SQLite told that nobody changes the file meanwhile.
    std::string uri = "file:";
    for (unsigned char c : name) {
      if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
        uri += static_cast<char>(c);
      } else {
        static constexpr char hex[] = "0123456789ABCDEF";
        uri += '%';
        uri += hex[c >> 4];
        uri += hex[c & 15];
      }
    }
    name = uri + "?immutable=1";
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    throw PreferencesStoreError(kind_of(rc), concat("cannot open: ", message));
  }
  sqlite3_extended_result_codes(db_, 1);
  // Opening may wait a moment for another instance; frames never do (see the constructor).
  sqlite3_busy_timeout(db_, 2000);
  // Until the file passed its check, closing must not fold the WAL into it or delete it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A hostile store's triggers and views must not run our statements into its functions, nor
  // may its SQL write the schema or pages behind SQLite's back.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

SqlitePreferencesBackend::Schema SqlitePreferencesBackend::judge_schema() {
  Schema schema;
  sqlite3_stmt* version = prepare("PRAGMA user_version");
  const int version_rc = sqlite3_step(version);
  if (version_rc == SQLITE_ROW) schema.version = sqlite3_column_int(version, 0);
  sqlite3_finalize(version);
  // A garbage file shows up here first, as "file is not a database".
  if (version_rc != SQLITE_ROW) fail(db_, version_rc, "reading the store version", kind_of(version_rc));
  const bool known = schema.version >= 0 && schema.version <= current_version;

  // Our statements run on the preferences table only, so at a version this game knows it must be
  // exactly the table the game makes, with nothing hung on it (a trigger or index could turn our
  // writes into someone else's). What else the file holds (a newer version's tables, a
  // player's own) is kept as it is. A version this game does not know is only read, so any table
  // of that name will do.
  sqlite3_stmt* objects = prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
  bool ours = true;
  bool others = false;
  int rc;
  while ((rc = sqlite3_step(objects)) == SQLITE_ROW) {
    const std::string_view type = column_text(objects, 0), name = column_text(objects, 1), table = column_text(objects, 2);
    if (name == "preferences") {
      schema.has_table = type == "table";
      ours = ours && schema.has_table && (!known || column_text(objects, 3) == create_table_sql);
    } else if (table == "preferences") {
      ours = ours && !known;
    } else {
      others = true;
    }
  }
  sqlite3_finalize(objects);
  if (rc != SQLITE_DONE) fail(db_, rc, "reading the schema", kind_of(rc));
  // A store of ours always has its table once anything is in it, so a file holding only other
  // things is not a store of this game's.
  if (known && (!ours || (others && !schema.has_table)))
    throw PreferencesStoreError(Kind::damaged, "the file holds a schema that is not the game's");
  return schema;
}

void SqlitePreferencesBackend::upgrade(const Schema& from) {
  if (from.has_table && from.version == current_version) return;
  // All steps or none: a store left half way would be neither version.
  exec("BEGIN IMMEDIATE");
  try {
    if (!from.has_table) exec(create_table_sql.data());
    for (int v = from.has_table ? from.version : current_version; v < current_version; ++v)
      if (*upgrade_steps[v] != '\0') exec(upgrade_steps[v]);
    exec(concat("PRAGMA user_version = ", current_version).c_str());
    exec("COMMIT");
  } catch (...) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (from.has_table)
    log_info("preferences: ", file_.string(), " brought from store version ", from.version, " to ", current_version);
}

void SqlitePreferencesBackend::check_integrity() {
  sqlite3_stmt* check = prepare("PRAGMA integrity_check");
  std::vector<std::string> problems;
  int check_rc;
  while ((check_rc = sqlite3_step(check)) == SQLITE_ROW) problems.emplace_back(column_text(check, 0));
  sqlite3_finalize(check);
  if (check_rc != SQLITE_DONE) fail(db_, check_rc, "checking integrity", kind_of(check_rc));
  if (problems.size() != 1 || problems.front() != "ok") {
    throw PreferencesStoreError(Kind::damaged,
                                concat("integrity check failed: ", problems.empty() ? "no result" : problems.front()));
  }
}

void SqlitePreferencesBackend::switch_to_wal() {
  sqlite3_stmt* mode = prepare("PRAGMA journal_mode=WAL");
  const int step = sqlite3_step(mode);
  const std::string journal(step == SQLITE_ROW ? column_text(mode, 0) : std::string_view{});
  sqlite3_finalize(mode);
  if (step != SQLITE_ROW) fail(db_, step, "setting journal mode", kind_of(step));
  if (journal != "wal") log_warning("preferences: ", file_.string(), " runs in journal mode '", journal, "' instead of WAL");
  exec("PRAGMA synchronous=NORMAL");
}

SqlitePreferencesBackend::~SqlitePreferencesBackend() {
  close();
  std::error_code ec;
  if (!copy_dir_.empty()) std::filesystem::remove_all(copy_dir_, ec);
}

void SqlitePreferencesBackend::wait_for_lock(std::chrono::milliseconds longest) {
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(longest.count()));
}

void SqlitePreferencesBackend::close() noexcept {
  for (sqlite3_stmt** stmt : {&begin_, &end_, &rollback_, &upsert_, &erase_, &select_all_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePreferencesBackend::exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db_, rc, sql, kind_of(rc));
}

void SqlitePreferencesBackend::prepare_statements() {
  begin_ = prepare("BEGIN IMMEDIATE");
  end_ = prepare("COMMIT");
  rollback_ = prepare("ROLLBACK");
  upsert_ = prepare(
      "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  erase_ = prepare("DELETE FROM preferences WHERE key = ?1");
  select_all_ = prepare(select_all_sql);
}

sqlite3_stmt* SqlitePreferencesBackend::prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  // Our statements are fixed, so a plain SQL error means the file holds someone else's schema.
  if (rc != SQLITE_OK) fail(db_, rc, sql, (rc & 0xff) == SQLITE_ERROR ? Kind::damaged : kind_of(rc));
  return stmt;
}

void SqlitePreferencesBackend::step_done(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) fail(db_, rc, sqlite3_sql(stmt), kind_of(rc));
}

std::map<std::string, PreferencesBackend::Value, std::less<>> SqlitePreferencesBackend::load_all() {
  std::map<std::string, Value, std::less<>> values;
  int rc;
  while ((rc = sqlite3_step(select_all_)) == SQLITE_ROW) {
    std::string key(column_text(select_all_, 0));
    const std::string_view type = column_text(select_all_, 1);
    const int stored = sqlite3_column_type(select_all_, 2);
    if (type == "int" && stored == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(select_all_, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        values.emplace(std::move(key), static_cast<std::int32_t>(v));
        continue;
      }
    } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select_all_, 2)));
      continue;
    } else if (type == "float" && stored == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == "string" && stored == SQLITE_TEXT) {
      values.emplace(std::move(key), std::string(column_text(select_all_, 2)));
      continue;
    }
    log_warning("preferences: ignoring key '", key, "' in ", file_.string(), ": stored type '", type,
                "' does not match its value");
  }
  sqlite3_reset(select_all_);
  if (rc != SQLITE_DONE) fail(db_, rc, "reading preferences", kind_of(rc));
  return values;
}

void SqlitePreferencesBackend::commit(const std::map<std::string, Value, std::less<>>& changed,
                                      const std::set<std::string, std::less<>>& removed) {
  const bool nothing = changed.empty() && removed.empty();
  if (waiting_for_room_) {
    // Each check reopens the store, so it is tried about once a second rather than every frame;
    // with nothing to write it is tried all the same, so the player learns that saving works again.
    if (--commits_until_room_check_ > 0) {
      if (nothing) return;
      throw PreferencesStoreError(Kind::no_room, "the disk is full; saving waits for room");
    }
    reopen_for_writing();
  }
  if (nothing) return;
  // A read-only store was announced when it was opened; the session's changes stay in memory.
  if (read_only_) return;
  try {
    write(changed, removed);
  } catch (const PreferencesStoreError& e) {
    commits_out_of_room_ = e.kind() == Kind::no_room;
    throw;
  }
  commits_out_of_room_ = false;
}

void SqlitePreferencesBackend::write(const std::map<std::string, Value, std::less<>>& changed,
                                     const std::set<std::string, std::less<>>& removed) {
  step_done(begin_);
  try {
    for (const std::string& key : removed) {
      bind_text(erase_, 1, key);
      step_done(erase_);
    }
    for (const auto& [key, value] : changed) {
      bind_text(upsert_, 1, key);
      bind_text(upsert_, 2, std::visit(TypeName{}, value));
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
      } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
      } else {
        bind_text(upsert_, 3, std::get<std::string>(value));
      }
      step_done(upsert_);
    }
    step_done(end_);
  } catch (...) {
    // SQLite ends the transaction itself after some errors (e.g. a full disk).
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    throw;
  }
}

std::unique_ptr<Preferences> open_preferences(const std::filesystem::path& data_dir) {
  const std::filesystem::path file = data_dir / file_name;
  auto in_memory = [&](std::string_view why) {
    log_error("preferences: cannot use ", file.string(), " (", why, "); progress is kept in memory only until the game quits");
    auto memory = std::make_unique<Preferences>();
    memory->set_unsaved_reason("the save file cannot be used");
    return memory;
  };
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec) return in_memory(ec.message());

  auto opened = [&](std::unique_ptr<SqlitePreferencesBackend> backend) {
    if (backend->newer_version()) {
      log_warning("preferences: ", file.string(), " was saved by a newer version of the game (store version ",
                  *backend->newer_version(), ", this one knows up to ", SqlitePreferencesBackend::version,
                  "); progress is shown but not saved this session, and the file is left as it is");
    } else if (backend->waiting_for_room()) {
      log_warning("preferences: the disk holding ", file.string(),
                  " is full; progress is shown but nothing will be saved until there is room");
    } else if (backend->read_only()) {
      log_warning("preferences: ", file.string(), " is read-only; progress is shown but will not be saved this session");
    }
    return std::make_unique<Preferences>(std::move(backend));
  };
  try {
    return opened(std::make_unique<SqlitePreferencesBackend>(file));
  } catch (const PreferencesStoreError& e) {
    if (e.kind() != Kind::damaged) return in_memory(e.what());
    std::filesystem::path aside;
    try {
      aside = move_aside(file);
    } catch (const std::filesystem::filesystem_error& moved) {
      return in_memory(concat(e.what(), "; moving it aside failed: ", moved.what()));
    }
    log_warning("preferences: ", file.string(), " was damaged (", e.what(), "); moved it to ", aside.string(),
                " and started a fresh store");
  }
  try {
    return opened(std::make_unique<SqlitePreferencesBackend>(file));
  } catch (const PreferencesStoreError& e) {
    return in_memory(e.what());
  }
}

std::filesystem::path default_data_dir() {
  // Relative values are to be ignored, as the XDG base directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "brightwood";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / "brightwood";
}

}  // namespace bw
