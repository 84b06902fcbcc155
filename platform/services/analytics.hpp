#pragma once
#include <chrono>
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

// Receives the game's design events. Kept in memory for tests and the harness; with a log file
// each event is also appended as one JSON line: {"event":"<id>","time":"<ISO-8601 UTC>"}.
class Analytics {
 public:
  void design_event(std::string_view id);
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  std::vector<std::string> event_ids() const;

  // Appends to `path` (created with its folders as needed); an empty path stops file logging.
  // Returns false, with a warning, when the file cannot be opened.
  bool set_log_file(const std::filesystem::path& path);

 private:
  std::vector<AnalyticsEvent> events_;
  std::filesystem::path log_path_;
  std::ofstream log_;
};

// "2024-05-17T09:30:00.250Z"
std::string iso8601_utc(std::chrono::system_clock::time_point time);

}  // namespace bw
