/*
 * Keeps recent design events in memory and, while a log file is open, writes each one there as a
 * JSON line. One clock reading per event serves both, so the two records agree.
 */
#include "platform/services/analytics.hpp"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"

namespace bw {

std::string iso8601_utc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto ms = time_point_cast<milliseconds>(time);
  // Floor, so times before 1970 still get a millisecond part in 0..999.
  const auto secs = floor<seconds>(ms);
  // One millisecond before 1970 floors to second -1 and leaves 999 here.
  const auto millis = (ms - secs).count();
  const std::time_t t = system_clock::to_time_t(secs);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

void Analytics::design_event(std::string_view id) {
  const auto now = std::chrono::system_clock::now();
  events_.push_back({std::string(id), now});
  // One event goes in per call, so dropping one is enough to hold the window.
  if (events_.size() > window) events_.pop_front();
  journal("event", std::string(id));
  if (!log_.is_open()) return;
  nlohmann::ordered_json line{{"event", id}, {"time", iso8601_utc(now)}};
  // Ids built from outside text may not be valid UTF-8; a replaced byte beats a lost event.
  log_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing each event lets the check below catch a write error for this very event.
  log_.flush();
  if (!log_) log_warning("analytics: writing to ", log_path_.string(), " failed");
}

std::vector<std::string> Analytics::event_ids() const {
  std::vector<std::string> ids;
  ids.reserve(events_.size());
  for (const auto& e : events_) ids.push_back(e.id);
  return ids;
}

bool Analytics::set_log_file(const std::filesystem::path& path) {
  log_.close();
  // Error bits left by an earlier write must not count against the new path.
  log_.clear();
  log_path_ = path;
  if (path.empty()) return true;
  std::error_code ec;
  // An error here is left to the open below, which then fails and reports it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  log_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!log_) {
    log_warning("analytics: cannot open ", path.string(), " for appending; events stay in memory only");
    return false;
  }
  return true;
}

}  // namespace bw
