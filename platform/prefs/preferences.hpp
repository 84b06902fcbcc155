#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace bw {

// Where committed preferences live. The view in Preferences is the truth during a frame;
// the backend receives the changes of a frame in one call.
class PreferencesBackend {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  virtual ~PreferencesBackend() = default;
  virtual std::map<std::string, Value, std::less<>> load_all() = 0;
  // `changed` holds new values, `removed` deleted keys; applied atomically. Throws on failure,
  // and then nothing of the call is applied.
  virtual void commit(const std::map<std::string, Value, std::less<>>& changed,
                      const std::set<std::string, std::less<>>& removed) = 0;
  // Frame commits never wait for a lock another process holds; the last commit at exit may.
  virtual void wait_for_lock(std::chrono::milliseconds /*longest*/) {}
  // Why changes are not reaching the disk now, in a few words for the player ("the disk is
  // full"); empty while they are.
  virtual std::string_view unsaved_reason() const { return {}; }
};

// The game's key/value store. A read of a key stored with another type returns the default:
// an int key read as float or string gives the caller's default, never a converted value.
class Preferences {
 public:
  using Value = PreferencesBackend::Value;

  Preferences();  // in memory only, for tests
  explicit Preferences(std::unique_ptr<PreferencesBackend> backend);
  ~Preferences();

  std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  void set_int(std::string_view key, std::int32_t value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);
  void remove(std::string_view key);
  bool has(std::string_view key) const;

  // Called at the end of every frame and at exit (the destructor commits too); does nothing
  // when no key changed. Writing a key's current value again is no change. When the backend
  // fails, the changes stay pending and the next commit retries them.
  void commit();
  bool dirty() const { return !changed_.empty() || !removed_.empty(); }

  // The line the player is shown while changes do not reach the disk ("Your progress is shown,
  // but nothing will be saved: the disk is full."); empty while they do, and for a store meant
  // to live in memory.
  std::string unsaved_notice() const;
  // For a store that should have been on disk but could not be: says so in the notice.
  void set_unsaved_reason(std::string reason) { unsaved_reason_ = std::move(reason); }

 private:
  void put(std::string_view key, Value value);

  std::unique_ptr<PreferencesBackend> backend_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> changed_;
  std::set<std::string, std::less<>> removed_;
  bool commit_failing_ = false;
  std::string unsaved_reason_;
};

}  // namespace bw
