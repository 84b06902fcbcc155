#include "platform/prefs/preferences.hpp"

#include <exception>

#include "platform/core/log.hpp"

namespace bw {
namespace {

template <typename T>
const T* stored_as(const std::map<std::string, Preferences::Value, std::less<>>& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Preferences::Preferences() = default;

Preferences::Preferences(std::unique_ptr<PreferencesBackend> backend) : backend_(std::move(backend)) {
  if (backend_) values_ = backend_->load_all();
}

Preferences::~Preferences() {
  // The last frame's writes must not be lost when the game quits between two commits; a short
  // wait for another instance's lock is fine here, where no frame is drawn any more.
  if (backend_ && dirty()) backend_->wait_for_lock(std::chrono::seconds(2));
  commit();
  if (backend_ && dirty()) log_error("preferences: quitting with unsaved changes; the store is still unavailable");
}

std::int32_t Preferences::get_int(std::string_view key, std::int32_t fallback) const {
  const auto* v = stored_as<std::int32_t>(values_, key);
  return v ? *v : fallback;
}

float Preferences::get_float(std::string_view key, float fallback) const {
  const auto* v = stored_as<float>(values_, key);
  return v ? *v : fallback;
}

std::string Preferences::get_string(std::string_view key, std::string_view fallback) const {
  const auto* v = stored_as<std::string>(values_, key);
  return v ? *v : std::string(fallback);
}

void Preferences::set_int(std::string_view key, std::int32_t value) { put(key, value); }
void Preferences::set_float(std::string_view key, float value) { put(key, value); }
void Preferences::set_string(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void Preferences::put(std::string_view key, Value value) {
  // Some keys are written every frame with the same value ("ispressing"); only real changes
  // reach the disk.
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  std::string name(key);
  removed_.erase(name);
  changed_.insert_or_assign(name, value);
  values_.insert_or_assign(std::move(name), std::move(value));
}

void Preferences::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;  // absent in the view means absent in the backend too
  std::string name(key);
  values_.erase(it);
  changed_.erase(name);
  removed_.insert(std::move(name));
}

bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Preferences::unsaved_notice() const {
  if (backend_) {
    const std::string_view reason = backend_->unsaved_reason();
    return reason.empty() ? std::string() : concat("Your progress is shown, but nothing will be saved: ", reason, ".");
  }
  // Nothing could be read either: the session starts from nothing.
  return unsaved_reason_.empty() ? std::string() : concat("Nothing will be saved this session: ", unsaved_reason_, ".");
}

void Preferences::commit() {
  if (!dirty()) {
    // A store that cannot save now may get the means to again (room on the disk) with nothing
    // to write meanwhile: an empty commit lets it look.
    if (backend_ && !backend_->unsaved_reason().empty()) {
      try {
        backend_->commit({}, {});
      } catch (const std::exception&) {
      }
    }
    return;
  }
  if (backend_) {
    try {
      backend_->commit(changed_, removed_);
    } catch (const std::exception& e) {
      // Keep the pending changes: the next frame's commit tries again with everything
      // still unsaved, so a passing disk error loses nothing.
      if (!commit_failing_) log_error("preferences: saving failed, keeping the changes for a later frame: ", e.what());
      commit_failing_ = true;
      return;
    }
    if (commit_failing_) log_info("preferences: saving works again");
    commit_failing_ = false;
  }
  changed_.clear();
  removed_.clear();
}

}  // namespace bw
