#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct AnalyticsEvent {
  std::string id;
  std::chrono::system_clock::time_point time;
};

// Receives the game's design events. With a log file each event is appended as one JSON line:
// {"event":"<id>","time":"<ISO-8601 UTC>"}, and the file keeps them all. Memory keeps the newest
// `window` events for tests, the harness and scripts.
class Analytics {
 public:
  static constexpr std::size_t window = 4096;

  void design_event(std::string_view id);
  const std::deque<AnalyticsEvent>& events() const { return events_; }  // oldest first
  std::vector<std::string> event_ids() const;

  // Appends to `path` (created with its folders as needed); an empty path stops file logging.
  // Returns false, with a warning, when the file cannot be opened.
  bool set_log_file(const std::filesystem::path& path);

 private:
  std::deque<AnalyticsEvent> events_;
  std::filesystem::path log_path_;
  std::ofstream log_;
};

// "2024-05-17T09:30:00.250Z"
std::string iso8601_utc(std::chrono::system_clock::time_point time);

}  // namespace bw
