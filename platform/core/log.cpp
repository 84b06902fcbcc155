#include "platform/core/log.hpp"

#include <cstdio>
#include <cstdlib>

namespace bw {
namespace {

LogLevel threshold() {
  static const LogLevel level = [] {
    const char* env = std::getenv("BW_LOG");
    if (env == nullptr) return LogLevel::info;
    std::string_view v(env);
    if (v == "debug") return LogLevel::debug;
    if (v == "warning") return LogLevel::warning;
    if (v == "error") return LogLevel::error;
    return LogLevel::info;
  }();
  return level;
}

void stderr_sink(LogLevel level, std::string_view text) {
  static constexpr const char* names[] = {"debug", "info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

LogSink& sink() {
  static LogSink current = stderr_sink;
  return current;
}

}  // namespace

void set_log_sink(LogSink s) { sink() = s ? std::move(s) : LogSink(stderr_sink); }

void log_line(LogLevel level, std::string_view text) {
  if (level < threshold()) return;
  sink()(level, text);
}

}  // namespace bw
