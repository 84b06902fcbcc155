// The command-script parser. It depends on nothing but the key names, so the fuzz target can
// build it on its own.
#include "platform/harness/harness_script.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/input/key.hpp"

namespace bw {
namespace {

// Turns script text into checked commands, stopping at the first line that breaks the language. A
// constant table gives each command its op and its argument kinds; the parser takes a line's first
// word to find its entry, then reads the remaining words one by one and has each checked against
// the kind expected at that position. The check also fills in the numeric value, so later code
// need not convert text again. Reading a file comes before parsing, and the stricter walkthrough
// rules are tested on commands that have already parsed, relying on their required arguments being
// present.
enum class Arg { path, seconds, axis, axis_value, key, scene, boolean, word, text };

// Kinds are matched by position, required ones first. A text argument belongs last, since unquoted
// it takes the rest of the line.
struct Spec {
  std::string_view name;
  ScriptOp op;
  std::vector<Arg> required;
  std::vector<Arg> optional;
};

// Built on the first call and kept until the program ends, so the pointers parse_script takes into
// it stay valid.
const std::vector<Spec>& specs() {
  static const std::vector<Spec> all = {
      {"press", ScriptOp::press, {Arg::path}, {}},
      {"force-press", ScriptOp::force_press, {Arg::path}, {}},
      {"activate", ScriptOp::activate, {Arg::path}, {Arg::boolean}},
      {"call", ScriptOp::call, {Arg::path, Arg::word}, {Arg::word}},
      {"close-ad", ScriptOp::close_ad, {}, {}},
      {"wait", ScriptOp::wait, {Arg::seconds}, {}},
      {"wait-for", ScriptOp::wait_for, {Arg::path}, {Arg::seconds}},
      {"axis", ScriptOp::axis, {Arg::axis, Arg::axis_value}, {}},
      {"key", ScriptOp::key, {Arg::key}, {}},
      {"scene", ScriptOp::scene, {Arg::scene}, {}},
      {"expect-active", ScriptOp::expect_active, {Arg::path}, {Arg::boolean}},
      {"expect-pref", ScriptOp::expect_pref, {Arg::word, Arg::word}, {}},
      {"expect-event", ScriptOp::expect_event, {Arg::word}, {}},
      {"expect-text", ScriptOp::expect_text, {Arg::path, Arg::text}, {}},
      {"walk-to", ScriptOp::walk_to, {Arg::path}, {Arg::seconds}},
      {"drive-to", ScriptOp::drive_to, {Arg::path}, {Arg::seconds}},
      {"walk-toward", ScriptOp::walk_toward, {Arg::path}, {Arg::seconds}},
  };
  return all;
}

std::string_view describe(Arg a) {
  switch (a) {
    case Arg::path:
      return "PATH";
    case Arg::seconds:
      return "SECONDS";
    case Arg::axis:
      return "AXIS";
    case Arg::axis_value:
      return "VALUE";
    case Arg::key:
      return "KEY";
    case Arg::scene:
      return "INDEX";
    case Arg::boolean:
      return "true|false";
    case Arg::word:
      return "WORD";
    case Arg::text:
      return "TEXT";
  }
  return "?";
}

// Builds the hint for argument errors, optional kinds in brackets: wait-for gives "wait-for PATH
// [SECONDS]".
std::string usage(const Spec& s) {
  std::string u(s.name);
  for (Arg a : s.required) u += " " + std::string(describe(a));
  for (Arg a : s.optional) u += " [" + std::string(describe(a)) + "]";
  return u;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

struct Word {
  std::string text;
  std::size_t begin = 0;  // where it starts in the line (its quote, if quoted)
};

// The next word of `line` from `i`: false at the end of the line (or a comment), or with
// `error` set when the word is malformed.
bool next_word(std::string_view line, std::size_t& i, Word& w, std::string& error) {
  while (i < line.size() && blank(line[i])) ++i;
  // '#' is tested only where a word would start, so "a#b" stays one word while "a #b" ends after
  // "a". The index stays on the '#', so another call returns false again.
  if (i >= line.size() || line[i] == '#') return false;
  w = Word{};
  w.begin = i;
  if (line[i] != '"') {
    while (i < line.size() && !blank(line[i])) {
      if (line[i] == '"') {
        error = "a quote inside a word (quote the whole name)";
        return false;
      }
      w.text += line[i++];
    }
    return true;
  }
  // Inside quotes, blanks and '#' are ordinary characters. An empty pair of quotes is a valid
  // empty word here; whether it is acceptable is left to check.
  ++i;
  while (i < line.size()) {
    const char c = line[i++];
    if (c == '"') {
      if (i < line.size() && !blank(line[i])) {
        error = "text right after a closing quote";
        return false;
      }
      return true;
    }
    if (c == '\\') {
      // The end of the line is tested first, so a backslash as the last character is an error and
      // not a read past the end.
      if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
        error = "only \\\" and \\\\ may follow a backslash inside quotes";
        return false;
      }
      w.text += line[i++];
      continue;
    }
    w.text += c;
  }
  error = "a quote is not closed";
  return false;
}

// The rest of the line from `from`, comment and trailing blanks removed.
std::string rest(std::string_view line, std::size_t from) {
  // One past the last character that isn't blank, so trailing blanks fall away in a single pass:
  // "ab  # c" read from 0 stops with end at 2 and gives "ab".
  std::size_t end = from;
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == '#' && (i == from || blank(line[i - 1]))) break;
    if (!blank(line[i])) end = i + 1;
  }
  return std::string(line.substr(from, end - from));
}

// from_chars ignores the locale and stops at the first character it can't use, so the pointer test
// is what refuses "1.5s". It does accept "inf" and "nan", hence the finite test.
bool number(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  const auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// "1.5" fails because reading stops at the dot, and a value too large for long fails through the
// error code.
bool integer(const std::string& s, long& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  const auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

struct AxisRange {
  std::string_view name;
  double limit;
};
// Joystick axes run -1..1; the look axes take drag deltas.
constexpr std::array<AxisRange, 4> axis_ranges = {
    {{"Horizontal", 1.0}, {"Vertical", 1.0}, {"Mouse X", 1000.0}, {"Mouse Y", 1000.0}}};

// Checks one argument; empty when it is good, else what is wrong.
std::string check(Arg kind, ScriptArg& a, const std::vector<ScriptArg>& before) {
  const std::string& s = a.text;
  switch (kind) {
    case Arg::path:
      if (s.empty() || s[0] != '/') return "\"" + s + "\" is not an object path (it starts with /)";
      return {};
    case Arg::seconds:
      // number must come first: it refuses NaN, which would pass both range comparisons. Both ends
      // of the range are allowed.
      if (!number(s, a.number) || a.number < 0 || a.number > max_script_seconds)
        return "\"" + s + "\" is not a number of seconds from 0 to " + std::to_string(int(max_script_seconds));
      return {};
    case Arg::axis: {
      for (const auto& r : axis_ranges)
        if (r.name == s) return {};
      std::string known;
      for (const auto& r : axis_ranges) known += (known.empty() ? "\"" : ", \"") + std::string(r.name) + "\"";
      return "no input axis \"" + s + "\" (known: " + known + ")";
    }
    case Arg::axis_value: {
      // The value follows its axis name, so the last argument already accepted is that name and
      // picks the limit: 250 passes after "Mouse X" (1000) but fails after Horizontal (1).
      double limit = 1.0;
      for (const auto& r : axis_ranges)
        if (!before.empty() && r.name == before.back().text) limit = r.limit;
      if (!number(s, a.number) || std::abs(a.number) > limit)
        return "\"" + s + "\" is not a value from " + std::to_string(int(-limit)) + " to " + std::to_string(int(limit));
      return {};
    }
    case Arg::key:
      if (!key_from_name(s)) return "no key \"" + s + "\" (keys: back, space, enter, a to z, 0 to 9, ...)";
      return {};
    case Arg::scene: {
      long i = -1;
      if (!integer(s, i) || i < 0 || i > 999) return "\"" + s + "\" is not a scene index from 0 to 999";
      a.number = double(i);
      return {};
    }
    case Arg::boolean:
      if (s != "true" && s != "false") return "\"" + s + "\" is not true or false";
      a.number = s == "true" ? 1 : 0;
      return {};
    case Arg::word:
      if (s.empty()) return "an empty word";
      return {};
    case Arg::text:
      return {};
  }
  return {};
}

std::string control_character(std::string_view line) {
  for (const char c : line) {
    // Plain char may be signed, which would make UTF-8 bytes from 0x80 up negative and so below
    // 0x20; the cast lets them through.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7f) return "a control character (code " + std::to_string(u) + ")";
  }
  return {};
}

}  // namespace

const std::vector<std::string_view>& script_axes() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const auto& r : axis_ranges) v.push_back(r.name);
    return v;
  }();
  return names;
}

// All or nothing: the result holds either every command or an error with no commands. Empty text
// gives neither.
ParsedScript parse_script(std::string_view text) {
  ParsedScript out;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int n = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Steps over the newline, or past the end on the last line, which ends the loop. A final
    // newline therefore adds no extra line to the count.
    pos = end + 1;
    ++n;
    // Must precede the control character test, which would otherwise refuse every CRLF line. A
    // carriage return elsewhere in the line is still refused.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& why) {
      std::string shown(line.substr(0, 200));
      // Control characters are masked and the line is cut to 200 bytes, so the message stays short
      // and on one line.
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
      out.error = ScriptError{n, "line " + std::to_string(n) + ": " + shown + ": " + why};
      out.commands.clear();
      return out;
    };
    if (const std::string bad = control_character(line); !bad.empty()) return fail(bad);
    std::size_t at = 0;
    Word name;
    std::string error;
    // False without an error means a blank or comment line, which is skipped but still counted.
    if (!next_word(line, at, name, error)) {
      if (!error.empty()) return fail(error);
      continue;
    }
    const Spec* spec = nullptr;
    for (const Spec& sp : specs())
      if (sp.name == name.text) spec = &sp;
    if (spec == nullptr) return fail("unknown command \"" + name.text + "\"");

    ScriptCommand cmd;
    cmd.line = n;
    cmd.op = spec->op;
    cmd.source = std::string(line);
    const std::size_t most = spec->required.size() + spec->optional.size();
    while (true) {
      const std::size_t k = cmd.args.size();
      // For wait-for, k = 0 expects a path, k = 1 seconds, and k = 2 falls to the placeholder
      // kind, there only so that a surplus word can be read and reported.
      const Arg kind = k < spec->required.size() ? spec->required[k]
                       : k < most                ? spec->optional[k - spec->required.size()]
                                                 : Arg::word;
      ScriptArg a;
      std::size_t from = at;
      while (from < line.size() && blank(line[from])) ++from;
      // Unquoted text keeps its inner blanks and quotes: "expect-text /A Score: 10 # x" yields
      // "Score: 10". Quoted text goes through next_word and is one word like any other.
      if (kind == Arg::text && k < most && from < line.size() && line[from] != '"' && line[from] != '#') {
        a.text = rest(line, from);
        // Leaves nothing to read, so the next pass finds no word and ends the loop.
        at = line.size();
      } else {
        Word w;
        if (!next_word(line, at, w, error)) {
          if (!error.empty()) return fail(error);
          break;
        }
        if (k >= most) return fail("unexpected \"" + w.text + "\" after the arguments (" + usage(*spec) + ")");
        a.text = std::move(w.text);
      }
      // Checked before it is appended, so the last element of cmd.args is still the previous
      // argument, as the axis value check needs.
      if (const std::string why = check(kind, a, cmd.args); !why.empty()) return fail(why);
      cmd.args.push_back(std::move(a));
    }
    if (cmd.args.size() < spec->required.size()) return fail("missing arguments (" + usage(*spec) + ")");
    out.commands.push_back(std::move(cmd));
  }
  return out;
}

std::optional<ScriptError> walkthrough_rule_break(const ParsedScript& script) {
  auto at = [](const ScriptCommand& c, std::string_view why) {
    return ScriptError{c.line, "line " + std::to_string(c.line) + ": " + c.source + ": " + std::string(why)};
  };
  // Gathered over the whole script and tested after the loop, so the wait and the expectation may
  // come in either order. A forbidden command returns at once and is reported ahead of a missing
  // ending.
  bool panel = false, event = false;
  for (const ScriptCommand& c : script.commands) {
    switch (c.op) {
      case ScriptOp::force_press:
      case ScriptOp::activate:
      case ScriptOp::scene:
      case ScriptOp::call: {
        std::string name;
        for (const Spec& sp : specs())
          if (sp.op == c.op) name = sp.name;
        return at(c, "a walkthrough acts only as a player can (press, key, axis, walk-to, drive-to), never with " + name);
      }
      case ScriptOp::wait_for:
        // Indexing the first argument relies on parse_script having refused a wait-for without its
        // path.
        panel = panel || c.args[0].text == "/LevelEndCanvas/LevelComplete" || c.args[0].text == "/LevelEndCanvas/LevelFailed";
        break;
      case ScriptOp::expect_event:
        event = event || c.args[0].text.starts_with("Level_Completed_") || c.args[0].text.starts_with("Level_Failed_");
        break;
      default:
        break;
    }
  }
  // Has to come before the next test, which takes the last command and needs one to exist.
  if (script.commands.empty())
    return ScriptError{1, "line 1: the file holds no command: a walkthrough plays a level from the splash to its end"};
  if (!panel || !event)
    return at(script.commands.back(),
              "the walkthrough ends without ending a level: it waits for /LevelEndCanvas/LevelComplete or LevelFailed and "
              "expects the level's Level_Completed_ or Level_Failed_ event");
  return std::nullopt;
}

std::optional<std::string> read_script_file(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // The error code overload reports failure without throwing; any failure to get the status is
  // reported as a missing file.
  if (ec || !std::filesystem::exists(status)) {
    error = "no such file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return std::nullopt;
  }
  // Binary mode keeps the bytes as stored, so the size limit counts what is on disk; parse_script
  // deals with CRLF itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  // Read one byte past the limit, so a file that grew since the check is caught too.
  std::string text(max_script_bytes + 1, '\0');
  // A file shorter than the buffer sets the stream's fail and end flags, which is the normal case.
  // The count read gives the true size, and only bad() is treated as a read error below.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > max_script_bytes) {
    error = "larger than " + std::to_string(max_script_bytes / 1024) + " KiB";
    return std::nullopt;
  }
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  return text;
}

}  // namespace bw
