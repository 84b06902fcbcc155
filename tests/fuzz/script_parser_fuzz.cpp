// Any bytes into the command-script parser: no crash, no sanitizer report, and what it accepts
// keeps the promises the runner relies on.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/harness/harness_script.hpp"

// Parses each input as a script and traps when the result breaks a promise: an error comes with no
// commands, a line of at least 1 and a message, while accepted commands have finite numbers and,
// for the ops the switch checks, arguments in number and range. A trap ends the process, which the
// fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bw::ParsedScript p = bw::parse_script(text);
  if (p.error) {
    if (!p.commands.empty() || p.error->line < 1 || p.error->message.empty()) __builtin_trap();
    return 0;
  }
  int last = 0;
  for (const bw::ScriptCommand& c : p.commands) {
    if (c.line <= last) __builtin_trap();
    last = c.line;
    for (const bw::ScriptArg& a : c.args)
      if (!std::isfinite(a.number)) __builtin_trap();
    switch (c.op) {
      case bw::ScriptOp::wait:
        if (c.args.size() != 1 || c.args[0].number < 0 || c.args[0].number > bw::max_script_seconds) __builtin_trap();
        break;
      case bw::ScriptOp::press:
      case bw::ScriptOp::force_press:
        if (c.args.size() != 1 || c.args[0].text.empty() || c.args[0].text[0] != '/') __builtin_trap();
        break;
      case bw::ScriptOp::axis:
        if (c.args.size() != 2 || std::abs(c.args[1].number) > 1000) __builtin_trap();
        break;
      default:
        break;
    }
  }
  return 0;
}
