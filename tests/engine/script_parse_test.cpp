// The command-script parser: what it refuses, with the line and the reason, and what it reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/harness/harness_script.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Runs small scripts through parse_script, walkthrough_rule_break and read_script_file and
// compares each outcome with a table of expected results. Parsing gives either commands or an
// error with a line and a message, so the refusal test reads the error and the acceptance tests
// read the commands. The walkthrough rules are a second stage: they take a script that already
// parsed and judge its commands as a playthrough. Reading a file is apart from both and yields raw
// text or a reason. Each loop checks that a result exists before it looks inside.
TEST(ScriptParse, BadLinesAreRefusedWithTheirLineAndReason) {
  struct Case {
    std::string script;
    // Lines count from 1 and blank ones count too: in "wait 1\n\nwait x\n" the bad line is 3.
    int line;
    // Only a part of the message has to match, so a row can quote just the words that tell its
    // fault from others.
    std::string reason;
  } cases[] = {
      {"wait abc\n", 1, "\"abc\" is not a number of seconds"},
      {"wait nan\n", 1, "is not a number of seconds"},
      {"wait inf\n", 1, "is not a number of seconds"},
      {"wait -1\n", 1, "is not a number of seconds"},
      {"wait 1e9\n", 1, "from 0 to 3600"},
      {"wait 2.5s\n", 1, "\"2.5s\" is not a number"},
      {"wait 1 2\n", 1, "unexpected \"2\" after the arguments"},
      {"wait\n", 1, "missing arguments (wait SECONDS)"},
      {"scene abc\n", 1, "\"abc\" is not a scene index"},
      {"scene 1.5\n", 1, "is not a scene index"},
      {"scene 18446744073709551615\n", 1, "is not a scene index"},
      {"expect-active /A maybe\n", 1, "\"maybe\" is not true or false"},
      {"expect-active /A TRUE\n", 1, "is not true or false"},
      {"expect-text\n", 1, "missing arguments (expect-text PATH TEXT)"},
      {"expect-text /A\n", 1, "missing arguments"},
      {"expect-pref key\n", 1, "missing arguments"},
      {"axis NoSuchAxis 1\n", 1, "no input axis \"NoSuchAxis\""},
      {"axis Mouse X 1\n", 1, "no input axis \"Mouse\""},
      {"axis Horizontal 2\n", 1, "is not a value from -1 to 1"},
      {"axis Horizontal nan\n", 1, "is not a value"},
      {"key escape\n", 1, "no key \"escape\""},
      {"key back now\n", 1, "unexpected \"now\""},
      {"press Canvas/Play\n", 1, "is not an object path"},
      {"press \"/Canvas/Play\n", 1, "a quote is not closed"},
      {"press \"/Canvas/Play\"x\n", 1, "text right after a closing quote"},
      {"press /Canvas/\"Play\"\n", 1, "a quote inside a word"},
      {"press \"/A\\n\"\n", 1, "may follow a backslash"},
      {"jump\n", 1, "unknown command \"jump\""},
      {"wait 1\n\nwait x\n", 3, "line 3: wait x:"},
      {"wait 1\r\nwait x\r\n", 2, "line 2: wait x:"},
      {"wait 1\nwait\x01 1\n", 2, "a control character"},
      {"walk-to /A 1e5\n", 1, "from 0 to 3600"},
      {"activate /A off\n", 1, "\"off\" is not true or false"},
      {"close-ad now\n", 1, "unexpected \"now\""},
      {"call /A Set 1 2\n", 1, "unexpected \"2\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ParsedScript p = parse_script(c.script);
    // ASSERT rather than EXPECT, because the checks below dereference the error.
    ASSERT_TRUE(p.error.has_value());
    EXPECT_EQ(p.error->line, c.line);
    EXPECT_NE(p.error->message.find(c.reason), std::string::npos) << p.error->message;
    // Parsing is all or nothing: "wait 1\r\nwait x\r\n" has a good first line, yet no command for
    // it may come back.
    EXPECT_TRUE(p.commands.empty()) << "nothing runs from a script with a bad line";
  }
}

TEST(ScriptParse, GoodLinesGiveTheirArguments) {
  struct Case {
    std::string line;
    ScriptOp op;
    // The text after quotes and escapes are resolved, so the quoted name Mouse X is one argument
    // without its quotes. expect-text takes the rest of the line as one argument, cut at a # that
    // follows a space but not at the one inside level#2.
    std::vector<std::string> args;
    double number;  // of the last argument
  } cases[] = {
      {"wait 2.5", ScriptOp::wait, {"2.5"}, 2.5},
      {"wait 0", ScriptOp::wait, {"0"}, 0},
      {"wait 3600", ScriptOp::wait, {"3600"}, 3600},
      {"  wait\t1e-2   # a comment", ScriptOp::wait, {"1e-2"}, 0.01},
      {"axis \"Mouse X\" -12.5", ScriptOp::axis, {"Mouse X", "-12.5"}, -12.5},
      {"axis Vertical -1", ScriptOp::axis, {"Vertical", "-1"}, -1},
      {"scene 2", ScriptOp::scene, {"2"}, 2},
      {"expect-active /A false", ScriptOp::expect_active, {"/A", "false"}, 0},
      {"expect-active /A", ScriptOp::expect_active, {"/A"}, 0},
      {"expect-active \"/Canvas/Main Menu\" true", ScriptOp::expect_active, {"/Canvas/Main Menu", "true"}, 1},
      {"press \"/A \\\"B\\\" \\\\C\"", ScriptOp::press, {"/A \"B\" \\C"}, 0},
      {"expect-text /T Find the dog  ", ScriptOp::expect_text, {"/T", "Find the dog"}, 0},
      {"expect-text /T Find the dog # not the text", ScriptOp::expect_text, {"/T", "Find the dog"}, 0},
      {"expect-text /T level#2 done", ScriptOp::expect_text, {"/T", "level#2 done"}, 0},
      {"expect-text /T \"  spaced  \"", ScriptOp::expect_text, {"/T", "  spaced  "}, 0},
      {"expect-text /T \"\"", ScriptOp::expect_text, {"/T", ""}, 0},
      {"expect-pref unlockLevel_mode3 2", ScriptOp::expect_pref, {"unlockLevel_mode3", "2"}, 0},
      {"key back", ScriptOp::key, {"back"}, 0},
      {"force-press /Canvas/Play", ScriptOp::force_press, {"/Canvas/Play"}, 0},
      {"activate /Town/Park false", ScriptOp::activate, {"/Town/Park", "false"}, 0},
      {"call /GameplayController Dog_spawn", ScriptOp::call, {"/GameplayController", "Dog_spawn"}, 0},
      {"call /Levels/Mode1/Level1 options_count 3", ScriptOp::call, {"/Levels/Mode1/Level1", "options_count", "3"}, 0},
      {"walk-to /Levels/Mode1/Level1/Goal 30", ScriptOp::walk_to, {"/Levels/Mode1/Level1/Goal", "30"}, 30},
      {"drive-to /Goal", ScriptOp::drive_to, {"/Goal"}, 0},
      {"wait-for /Canvas/MainMenu/Play 6", ScriptOp::wait_for, {"/Canvas/MainMenu/Play", "6"}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The rows carry no line end, so this also covers a last line that is not terminated.
    const ParsedScript p = parse_script(c.line);
    ASSERT_FALSE(p.error.has_value()) << p.error->message;
    ASSERT_EQ(p.commands.size(), 1u);
    const ScriptCommand& cmd = p.commands[0];
    EXPECT_EQ(cmd.op, c.op);
    // Equal sizes keep the indexing below in bounds, and since each row lists at least one
    // argument, back() has an element to return.
    ASSERT_EQ(cmd.args.size(), c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(cmd.args[i].text, c.args[i]);
    // The number is filled only where the command reads one: "wait 2.5" gives 2.5 and true gives
    // 1, while the 2 of expect-pref and the 3 of call stay text and leave it at 0.
    EXPECT_DOUBLE_EQ(cmd.args.back().number, c.number);
  }
}

TEST(ScriptParse, ByteOrderMarkCrlfCommentsAndBlankLines) {
  const ParsedScript p = parse_script("\xEF\xBB\xBFwait 1\r\n# comment\r\n\r\n   \r\npress /A\r\nwait 2");
  ASSERT_FALSE(p.error.has_value()) << p.error->message;
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_EQ(p.commands[0].line, 1);
  EXPECT_EQ(p.commands[1].line, 5);
  EXPECT_EQ(p.commands[1].args[0].text, "/A");
  EXPECT_EQ(p.commands[2].line, 6);
  EXPECT_DOUBLE_EQ(p.commands[2].args[0].number, 2);
}

TEST(WalkthroughRules, ABreakIsNamedWithItsLineAndRule) {
  const std::string start = "wait-for /Canvas/MainMenu/Play\npress /Canvas/MainMenu/Play\n";
  const std::string end = "wait-for /LevelEndCanvas/LevelComplete 10\nexpect-event Level_Completed_modethree_1\n";
  struct Case {
    std::string script;
    int line;  // 0: the walkthrough keeps the rules
    std::string rule;
  } cases[] = {
      {start + end, 0, ""},
      {start + "wait-for /LevelEndCanvas/LevelFailed\nexpect-event Level_Failed_modetwo_5\n", 0, ""},
      {start + "force-press /Canvas/Hidden\n" + end, 3, "never with force-press"},
      {start + "activate /Levels/Mode3/Level1\n" + end, 3, "never with activate"},
      {"scene 2\n" + end, 1, "never with scene"},
      {start + end + "call /GameplayController Dog_spawn\n", 5, "never with call"},
      {start, 2, "ends without ending a level"},
      {start + "wait-for /LevelEndCanvas/LevelComplete\n", 3, "ends without ending a level"},
      {start + "expect-event Level_Completed_modethree_1\n", 3, "ends without ending a level"},
      {"", 1, "holds no command"},
      {"# only a comment\n\n", 1, "holds no command"},
  };
  for (const auto& c : cases) {
    const ParsedScript parsed = parse_script(c.script);
    ASSERT_FALSE(parsed.error) << c.script;
    const auto broken = walkthrough_rule_break(parsed);
    // A script that keeps the rules has no break to look into, so the loop moves on before the
    // dereferences below.
    if (c.line == 0) {
      EXPECT_FALSE(broken) << c.script << "\n" << broken->message;
      continue;
    }
    ASSERT_TRUE(broken) << c.script;
    EXPECT_EQ(broken->line, c.line) << c.script;
    EXPECT_NE(broken->message.find("line " + std::to_string(c.line) + ": "), std::string::npos) << broken->message;
    EXPECT_NE(broken->message.find(c.rule), std::string::npos) << broken->message;
  }
}

TEST(ScriptFile, OnlyRegularFilesOfSaneSizeAreRead) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("bw_script_file_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything reads it.
  std::ofstream(dir / "ok.script") << "wait 1\n";
  // One byte over the limit, the smallest size that must be refused.
  std::ofstream(dir / "big.script") << std::string(max_script_bytes + 1, '#');
  fs::create_symlink(dir / "ok.script", dir / "link.script");
  ::mkfifo((dir / "fifo").c_str(), 0600);

  std::string error;
  // Read through the symbolic link: a link is followed, and what it points to decides whether the
  // file is regular.
  const auto ok = read_script_file(dir / "link.script", error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(*ok, "wait 1\n");

  // The kind of file has to be settled before any reading: a plain open of the fifo would wait for
  // a writer that does not come, and /dev/zero has no end.
  struct Case {
    fs::path file;
    std::string reason;
  } cases[] = {
      {dir, "not a regular file"},
      {dir / "fifo", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir / "missing.script", "no such file"},
      {dir / "big.script", "larger than 1024 KiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    // Without this, a reason left from the row before could pass for this one.
    error.clear();
    EXPECT_FALSE(read_script_file(c.file, error).has_value());
    // The whole reason is compared here, not a part of it.
    EXPECT_EQ(error, c.reason);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bw
