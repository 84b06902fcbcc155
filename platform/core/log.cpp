/*
 * Filters log lines by a process-wide threshold, escapes control characters and hands the result
 * to the current sink. The level test comes first, so a replaced sink also gets nothing below the
 * threshold.
 */
#include "platform/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bw {
namespace {

LogLevel threshold() {
  // BW_LOG is read once, at the first line logged; later changes to it have no effect. Unset or
  // unknown values mean info.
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

// An empty function puts the stderr sink back, so sink() can be called without a check.
void set_log_sink(LogSink s) { sink() = s ? std::move(s) : LogSink(stderr_sink); }

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; unsigned, UTF-8 bytes are 0x80 and up and pass through unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
      continue;
    }
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        static constexpr char hex[] = "0123456789abcdef";
        out += "\\x";
        // High digit first: 0x1b becomes \x1b.
        out += hex[u >> 4];
        out += hex[u & 15];
      }
    }
  }
  return out;
}

void log_line(LogLevel level, std::string_view text) {
  if (level < threshold()) return;
  const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  // Text without control characters goes on without a copy.
  if (clean) {
    sink()(level, text);
  } else {
    sink()(level, escape_controls(text));
  }
}

}  // namespace bw
