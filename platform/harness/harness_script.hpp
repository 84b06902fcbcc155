#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The command language of `brightwood --script` and the walkthroughs, parsed strictly before
// anything runs: one command a line, arguments separated by blanks, a name with blanks in double
// quotes ("Mouse X", with \" and \\ inside), '#' at the start of a word begins a comment. Numbers
// are finite and in range, booleans are true or false, axes and keys are known names, nothing
// may follow the last argument. CRLF line ends and a UTF-8 byte-order mark are accepted.
enum class ScriptOp {
  press,          // press PATH
  force_press,    // force-press PATH
  activate,       // activate PATH [true|false]
  call,           // call PATH HANDLER [ARG]
  close_ad,       // close-ad
  wait,           // wait SECONDS
  wait_for,       // wait-for PATH [SECONDS]
  axis,           // axis NAME VALUE
  key,            // key NAME
  scene,          // scene INDEX
  expect_active,  // expect-active PATH [true|false]
  expect_pref,    // expect-pref KEY VALUE
  expect_event,   // expect-event ID
  expect_text,    // expect-text PATH TEXT
  walk_to,        // walk-to PATH [SECONDS]
  drive_to,       // drive-to PATH [SECONDS]
  walk_toward,    // walk-toward PATH [SECONDS]: as walk-to, but stopping short is no failure
};

struct ScriptArg {
  std::string text;   // as written (quotes removed)
  double number = 0;  // for numeric arguments
};

struct ScriptCommand {
  int line = 0;
  ScriptOp op = ScriptOp::wait;
  std::string source;  // the line as written, for messages
  std::vector<ScriptArg> args;
  bool has(std::size_t i) const { return i < args.size(); }
};

struct ScriptError {
  int line = 0;
  std::string message;  // "line N: <line>: what is wrong"
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;
};

ParsedScript parse_script(std::string_view text);

// The first place where a parsed walkthrough breaks the rules of data/walkthroughs: it acts only
// through the player's inputs (no force-press, activate, scene or call) and plays a level to its
// end (a wait-for of a level-end panel and an expect-event of the level's end). Nothing when it
// keeps them. The message is "line N: <line>: what rule it breaks".
std::optional<ScriptError> walkthrough_rule_break(const ParsedScript& script);

// Longest wait a command may ask for (an hour of game time).
inline constexpr double max_script_seconds = 3600.0;
// Largest script file read.
inline constexpr std::uintmax_t max_script_bytes = 1u << 20;
// The input axes the player's devices write (joystick and keys, the look area and mouse).
const std::vector<std::string_view>& script_axes();

// Reads a script file: only a regular file (symlinks followed) of at most max_script_bytes.
// Empty with `error` set otherwise.
std::optional<std::string> read_script_file(const std::filesystem::path& file, std::string& error);

}  // namespace bw
