#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace bw {

enum class LogLevel { debug, info, warning, error };

// One sink for the whole process; the harness and the CLI swap it to capture lines.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void set_log_sink(LogSink sink);
// Control characters in `text` reach the sink escaped ("\n", "\x1b"): a line is one line, so
// text from scene data or the outside cannot forge or garble others.
void log_line(LogLevel level, std::string_view text);

// `text` with ASCII control characters written as C escapes; everything else as it is.
std::string escape_controls(std::string_view text);

template <typename... Args>
std::string concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <typename... Args>
void log_debug(const Args&... args) {
  log_line(LogLevel::debug, concat(args...));
}
template <typename... Args>
void log_info(const Args&... args) {
  log_line(LogLevel::info, concat(args...));
}
template <typename... Args>
void log_warning(const Args&... args) {
  log_line(LogLevel::warning, concat(args...));
}
template <typename... Args>
void log_error(const Args&... args) {
  log_line(LogLevel::error, concat(args...));
}

}  // namespace bw
