// brightwood: the game. Opens a window where there is a display, or runs headless.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "game/game_module.hpp"
#include "game/way_out.hpp"
#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/engine/shown_strings.hpp"
#include "platform/harness/harness.hpp"
#include "platform/harness/harness_script.hpp"
#include "platform/harness/monkey.hpp"
#include "platform/harness/recorder.hpp"
#include "platform/prefs/sqlite_backend.hpp"
#include "platform/scene/registry.hpp"
#ifdef BW_HAS_WINDOW
#include "platform/window/window_module.hpp"
#endif

#ifndef BW_VERSION
#define BW_VERSION "unknown"
#endif

namespace {

namespace fs = std::filesystem;

int check_data_command(const fs::path& data_root) {
  auto errors = bw::check_data(data_root, brightwood::game_modules());
  // Words a player reads that a catalogue cannot show in its language.
  const auto missing = bw::untranslated(bw::shown_strings(data_root, bw::type_registry()));
  errors.insert(errors.end(), missing.begin(), missing.end());
  for (const auto& e : errors) std::cerr << bw::escape_controls(e.text()) << "\n";
  if (!errors.empty()) {
    std::cerr << errors.size() << " error(s) in the scene data under " << data_root << "\n";
    return 1;
  }
  std::cout << "scene data OK: " << data_root << "\n";
  return 0;
}

// What a run prints as it goes: the journal (scenes, design events, level ends) and each
// objective as it is shown. All of it comes from scene data, so control characters are written
// as escapes: an objective cannot start a line of its own that looks like the game's.
class Narrator {
 public:
  // From what the journal holds now: a run before this one has told its own story.
  explicit Narrator(bw::Harness& h) : h_(h), printed_(bw::journal_entries().size()) {}
  void tell() {
    const auto& entries = bw::journal_entries();
    for (; printed_ < entries.size(); ++printed_)
      std::cout << bw::escape_controls(entries[printed_].kind) << ": " << bw::escape_controls(entries[printed_].text) << "\n";
    const bool shown = h_.active(objective_panel);
    const std::string text = shown ? h_.text(objective_text) : std::string();
    if (shown && text != objective_) std::cout << "objective: " << bw::escape_controls(text) << "\n";
    objective_ = text;
  }

 private:
  static constexpr const char* objective_panel = "/GameplayCanvas/Objective";
  static constexpr const char* objective_text = "/GameplayCanvas/Objective/Body/Text";
  bw::Harness& h_;
  std::size_t printed_;
  std::string objective_;
};

struct ScriptFile {
  fs::path file;
  std::string text;
};

// Reads the file of `option`; prints why not and returns nothing when it cannot be used.
std::optional<ScriptFile> read_script(const std::string& option, const fs::path& file) {
  std::string why;
  auto text = bw::read_script_file(file, why);
  if (!text) {
    std::cerr << option << " " << bw::escape_controls(file.string()) << ": " << bw::escape_controls(why) << "\n";
    return std::nullopt;
  }
  return ScriptFile{file, std::move(*text)};
}

// The walkthroughs the demo plays: the first level of each mode, in mode order.
std::vector<fs::path> demo_walkthroughs(const fs::path& data_root) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(data_root / "walkthroughs", ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.size() > 9 && name.ends_with("-1.script")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  // Before any walkthrough exists, the player's road of the checkout's CI script.
  const fs::path playthrough = bw::shipped_file(data_root, "scripts/playthrough.script");
  if (files.empty() && fs::is_regular_file(playthrough)) files.push_back(playthrough);
  return files;
}

struct Run {
  fs::path data_root;
  fs::path data_dir;
  std::uint64_t seed = 1;
  double seconds = 0;
  std::vector<ScriptFile> scripts;  // played in order, each from the start of the game
  bool demo = false;                // keep going past a failed script
  bool way_out = false;             // check after every command that the player has a way out
};

using AfterCommand = std::function<void(const bw::ScriptCommand&)>;

// Plays `s` from the splash in `h`; false (after saying why) when it failed.
bool play(bw::Harness& h, Narrator& n, const ScriptFile& s, bool way_out, const AfterCommand& after = {}) {
  bw::ScriptCheck check;
  if (way_out) check = [&](const bw::ScriptCommand&) { return bw::check_way_out(h, brightwood::way_out_rules()); };
  const bw::ScriptResult r = bw::run_script(
      h, s.text,
      [&](const bw::ScriptCommand& c) {
        n.tell();
        if (c.op == bw::ScriptOp::walk_to) std::cout << "walked: to " << bw::escape_controls(c.args[0].text) << "\n";
        if (c.op == bw::ScriptOp::drive_to) std::cout << "drove: to " << bw::escape_controls(c.args[0].text) << "\n";
        if (after) after(c);
      },
      check);
  n.tell();
  if (!r.ok) std::cerr << bw::escape_controls(s.file.string()) << ": " << bw::escape_controls(r.message) << "\n";
  return r.ok;
}

bw::Harness::Options harness_options(const Run& r, const fs::path& player_dir) {
  bw::Harness::Options o;
  o.data_root = r.data_root;
  o.data_dir = player_dir;
  o.seed = r.seed;
  return o;
}

int headless_command(const Run& r) {
  int failed = 0;
  const std::vector<ScriptFile> none{ScriptFile{}};
  for (const ScriptFile& s : r.scripts.empty() ? none : r.scripts) {
    // Each demo walkthrough is a first start of the game, as a new player would have it.
    const fs::path player_dir =
        r.demo ? fs::temp_directory_path() / ("brightwood-demo-" + std::to_string(::getpid())) : r.data_dir;
    if (r.demo) {
      fs::remove_all(player_dir);
      std::cout << "== " << s.file.filename().string() << "\n";
    }
    {
      bw::Harness h(harness_options(r, player_dir), brightwood::game_modules());
      Narrator n(h);
      if (!h.start(0)) {
        std::cerr << "the game did not start: the splash scene failed to load\n";
        return 1;
      }
      n.tell();
      if (!s.text.empty() && !play(h, n, s, r.way_out)) ++failed;
      h.run(r.seconds);
      n.tell();
      h.engine().shutdown();
    }
    if (r.demo) fs::remove_all(player_dir);
    if (failed > 0 && !r.demo) return 1;
  }
  return failed > 0 ? 1 : 0;
}

// A line that says how to replay a written play, for the top of the script.
std::string replay_line(const std::string& file, std::uint64_t seed, bool way_out) {
  return "# replay: brightwood --script " + file + (way_out ? " --way-out" : "") + " --seed " + std::to_string(seed) +
         " --data-dir \"$(mktemp -d)\"\n";
}

bool write_file(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// Random player inputs from a fresh start, the way-out rule checked after each; a failure
// writes the inputs so far to `out` and exits 1, a hang (no frame for 30 s) exits 3.
int monkey_command(const Run& r, std::uint64_t monkey_seed, double seconds, const fs::path& out, bool keep_play) {
  bw::set_log_sink([](bw::LogLevel level, std::string_view text) {
    if (level >= bw::LogLevel::error) std::cerr << "[error] " << text << "\n";
  });
  const fs::path player_dir = fs::temp_directory_path() / ("brightwood-monkey-" + std::to_string(::getpid()));
  fs::remove_all(player_dir);
  const std::string header = "# brightwood --monkey " + std::to_string(monkey_seed) + " --seed " + std::to_string(r.seed) +
                             ": random player inputs from a first start of the game\n" + replay_line(out.string(), r.seed, true);
  int code = 0;
  {
    bw::Harness h(harness_options(r, player_dir), brightwood::game_modules());
    if (!h.start(0)) {
      std::cerr << "the game did not start: the splash scene failed to load\n";
      return 1;
    }
    bw::MonkeyOptions mo;
    mo.seed = monkey_seed;
    mo.seconds = seconds;
    mo.rules = brightwood::way_out_rules();
    mo.header = header;
    mo.walk_root = "/Levels";
    bw::Monkey monkey(h, mo);
    // A frame that never ends cannot be caught on its own thread: a watchdog writes the play.
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
      constexpr auto hang = std::chrono::seconds(30);
      std::int64_t seen = -1;
      auto since = std::chrono::steady_clock::now();
      while (!done.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::int64_t now = monkey.frames();
        if (now != seen) {
          seen = now;
          since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > hang) {
          write_file(out, monkey.script() + "# hung: no frame for 30 s in the line above\n");
          std::cerr << "monkey " << monkey_seed << ": the game hung (no frame for 30 s); the inputs so far are in "
                    << out.string() << "\n";
          std::_Exit(3);
        }
      }
    });
    const bw::MonkeyResult result = monkey.run();
    done = true;
    watchdog.join();
    if (!result.ok) {
      if (!write_file(out, monkey.script() + "# " + result.message + "\n")) {
        std::cerr << "monkey " << monkey_seed << ": " << result.message << "; " << out.string() << " could not be written\n";
        return 1;
      }
      std::cerr << "monkey " << monkey_seed << ": " << result.message << "\nthe inputs so far are in " << out.string()
                << "; replay them with\n  brightwood --script " << out.string() << " --way-out --seed " << r.seed
                << " --data-dir \"$(mktemp -d)\"\n";
      code = 1;
    } else {
      std::cout << "monkey " << monkey_seed << ": " << seconds << " s of play, " << result.steps << " inputs, " << result.levels
                << " levels entered, a way out after every one\n";
      if (keep_play && !write_file(out, monkey.script())) {
        std::cerr << "--record " << out.string() << ": could not be written\n";
        code = 1;
      }
    }
    h.engine().shutdown();
  }
  fs::remove_all(player_dir);
  return code;
}

#ifdef BW_HAS_WINDOW
struct WindowRun {
  Run run;
  std::string screenshot;
  double at = 1.0;
  fs::path shots;  // a picture after every command of the script, when set
  bw::WindowOptions window;
  int fps = -1;     // -1: the display's refresh
  fs::path record;  // the play written here as a command script, when set
};

// A play recorded: fixed frames of the replay's length, paced to 60 a second, so the script
// the recorder writes replays headless frame for frame.
int record_window_run(const WindowRun& r, std::shared_ptr<bw::WindowModule> window) {
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  std::error_code ec;
  const bool fresh = !fs::exists(r.run.data_dir, ec) || fs::is_empty(r.run.data_dir, ec);
  bw::Harness h(harness_options(r.run, r.run.data_dir), modules);
  bw::Recorder recorder(h.world(), h.frame_time());
  if (!h.start(0)) {
    std::cerr << "the game did not start: the splash scene failed to load\n";
    return 1;
  }
  using clock = std::chrono::steady_clock;
  const auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(h.frame_time()));
  auto next = clock::now();
  const auto frames = static_cast<std::int64_t>(std::ceil(r.run.seconds / h.frame_time() - 1e-9));
  std::int64_t ran = 0;
  while (!window->quit_requested() && (r.run.seconds <= 0 || ran < frames)) {
    h.step();
    ++ran;
    next += interval;
    const auto now = clock::now();
    if (next + interval < now) next = now;  // a slow frame: go on from here rather than hurry
    std::this_thread::sleep_until(next);
  }
  h.engine().shutdown();
  const std::string from =
      fresh ? "a first start of the game"
            : "the player folder " + r.run.data_dir.string() + " (replay it with a copy of that folder as it was)";
  const std::string text =
      "# recorded by brightwood --record: " + std::to_string(std::lround(static_cast<double>(ran) * h.frame_time())) +
      " s of play from " + from + "\n" + replay_line(r.record.string(), r.run.seed, false) + recorder.script();
  if (!write_file(r.record, text)) {
    std::cerr << "--record " << r.record.string() << ": could not be written\n";
    return 1;
  }
  std::cout << "the play is in " << r.record.string() << "\n";
  return 0;
}

// A recorded run (a screenshot, a script) steps fixed frames like the harness, so the picture at
// --at seconds is the same on a fast desktop and under a software renderer.
int recorded_window_run(const WindowRun& r, std::shared_ptr<bw::WindowModule> window) {
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  bw::Harness h(harness_options(r.run, r.run.data_dir), modules);
  Narrator n(h);
  if (!r.screenshot.empty()) window->capture_at(r.screenshot, r.at);
  if (!h.start(0)) {
    std::cerr << "the game did not start: the splash scene failed to load\n";
    return 1;
  }
  int shot = 0;
  AfterCommand after;
  if (!r.shots.empty()) {
    after = [&](const bw::ScriptCommand& c) {
      if (c.op == bw::ScriptOp::expect_active || c.op == bw::ScriptOp::expect_event || c.op == bw::ScriptOp::expect_pref ||
          c.op == bw::ScriptOp::expect_text)
        return;
      char name[64];
      std::snprintf(name, sizeof name, "%03d-line%d.png", ++shot, c.line);
      window->capture_at(r.shots / name, 0);
      h.step();
    };
  }
  for (const ScriptFile& s : r.run.scripts)
    if (!play(h, n, s, r.run.way_out, after)) return 1;
  if (!r.shots.empty()) {
    window->capture_at(r.shots / "end.png", 0);
    h.step();
  }
  // Until the picture is taken (and at least --seconds when asked for more).
  double ran = 0;
  constexpr double step = 1.0 / 60.0;
  while ((window->capture_pending() || ran < r.run.seconds) && !window->quit_requested()) {
    h.step();
    ran += step;
  }
  n.tell();
  h.engine().shutdown();
  if (!r.screenshot.empty() && !window->capture_ok()) {
    std::cerr << "no screenshot: " << window->capture_result().value_or("the window closed first") << "\n";
    return 1;
  }
  return 0;
}

bool have_display() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

int window_command(const WindowRun& r, bool& no_display) {
  const bool recorded = !r.screenshot.empty() || !r.run.scripts.empty() || !r.shots.empty();
  if (!r.record.empty() && !have_display()) {
    std::cerr << "--record " << r.record.string() << ": a play is recorded in the window, and there is no display\n";
    return 1;
  }
  // Without a display only a recorded run opens its (off-screen) window; a player's start goes
  // to the headless demo before any window system is asked.
  if (!recorded && !have_display()) {
    no_display = true;
    std::cerr << "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the headless demo instead\n";
    return 0;
  }
  // A player's start opens on the session's own window system only, so a display that cannot be
  // reached gives one line instead of the other systems' complaints and an off-screen window.
  // A recorded run with no display at all draws off screen straight away.
  if (recorded && !have_display() && std::getenv("SDL_VIDEODRIVER") == nullptr) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!recorded && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    std::string drivers;
    if (const char* x = std::getenv("DISPLAY"); x != nullptr && *x != '\0') drivers = "x11";
    if (const char* wl = std::getenv("WAYLAND_DISPLAY"); wl != nullptr && *wl != '\0')
      drivers += drivers.empty() ? "wayland" : ",wayland";
    ::setenv("SDL_VIDEODRIVER", drivers.c_str(), 1);
  }
  std::string why;
  auto win = bw::open_game_window(r.window, why);
  if (!win) {
    if (recorded) {
      std::cerr << "no display for the window (" << why << "): pictures need one, e.g. under xvfb-run -a\n";
      return 1;
    }
    no_display = true;
    std::cerr << "no display for the window (" << why << "): playing the headless demo instead\n";
    return 0;
  }
  if (!recorded && !win->on_screen()) {
    no_display = true;
    std::cerr << "no display for the window (no X11 or Wayland session): playing the headless demo instead\n";
    return 0;
  }
  auto window = std::make_shared<bw::WindowModule>(std::move(win), bw::WindowModuleOptions{!recorded, true, r.fps});
  if (recorded) return recorded_window_run(r, window);
  if (!r.record.empty()) return record_window_run(r, window);

  bw::EngineOptions eo;
  eo.data_root = r.run.data_root;
  eo.data_dir = r.run.data_dir;
  eo.seed = r.run.seed;
  eo.open_urls = true;
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  bw::Engine engine(eo, modules);
  if (!engine.start(0)) {
    std::cerr << "the game did not start: the splash scene failed to load\n";
    return 1;
  }
  window->run(engine, r.run.seconds);
  engine.shutdown();
  return 0;
}
#endif

// Option checks that say what is wrong with the value (CLI11 puts the option's name first).
CLI::Validator seconds_check(double most) {
  return CLI::Validator(
      [most](std::string& s) -> std::string {
        double v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > most)
          return "\"" + s + "\" is not a number of seconds from 0 to " + std::to_string(static_cast<long>(most));
        return {};
      },
      "");
}

CLI::Validator whole_number(long least, long most, const char* what) {
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        long v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < least || v > most)
          return "\"" + s + "\" is not " + what + " from " + std::to_string(least) + " to " + std::to_string(most);
        return {};
      },
      "");
}

CLI::Validator seed_check() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        std::uint64_t v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
          return "\"" + s + "\" is not a whole number from 0 to 18446744073709551615";
        return {};
      },
      "");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Brightwood: a day in the life of a family and their dog"};
  app.get_formatter()->column_width(30);
  app.set_version_flag("--version", std::string("brightwood ") + BW_VERSION, "print the version and exit");
  bool headless = false;
  double seconds = 5.0;
  std::string script, walkthrough, shots;
  std::uint64_t seed = 1;
  std::string data_dir;
  std::string data_root;
  std::string screenshot;
  double at = 1.0;
  int width = 1280, height = 720;
  bool fullscreen = false;
  int fps = -1;
  bool way_out = false;
  std::uint64_t monkey_seed = 0;
  std::string record;
  std::string language;
  // Every option may stand before or after a subcommand.
  app.add_flag("--headless", headless, "run without a window");
  app.add_option("--seconds", seconds, "how long a run lasts after its script")->check(seconds_check(86400))->type_name("S");
  app.add_option("--script", script, "play a command script (headless, or in the window with --screenshot)")->type_name("FILE");
  app.add_option("--walkthrough", walkthrough, "play a walkthrough headless; exits 1 when it fails")->type_name("FILE");
  app.add_option("--shots", shots, "play the script in the window with a picture after every command, into DIR")
      ->type_name("DIR");
  app.add_option("--seed", seed, "seed of the game's random source")->check(seed_check())->type_name("N");
  app.add_option("--data-dir", data_dir, "the player's data folder (default $XDG_DATA_HOME/brightwood)")->type_name("DIR");
  app.add_option("--data", data_root,
                 "the game's data folder (default $BRIGHTWOOD_DATA, the installed one, data/ of this checkout)")
      ->type_name("DIR");
  app.add_option("--language", language,
                 "show the game in this language (a code such as de; default the settings', then the system's)")
      ->type_name("CODE");
  app.add_option("--screenshot", screenshot, "write a PNG of the window at --at seconds, then exit")->type_name("FILE");
  app.add_option("--at", at, "game seconds at which --screenshot is taken (default 1)")
      ->check(seconds_check(86400))
      ->type_name("S");
  app.add_option("--width", width, "window width in pixels (160 to 16384)")
      ->check(whole_number(160, 16384, "a width in pixels"))
      ->type_name("W");
  app.add_option("--height", height, "window height in pixels (120 to 16384)")
      ->check(whole_number(120, 16384, "a height in pixels"))
      ->type_name("H");
  app.add_flag("--fullscreen", fullscreen, "start full screen (F11 toggles)");
  app.add_option("--fps", fps, "frames a second of a played window (default the display's refresh, 0 uncapped)")
      ->check(whole_number(0, 1000, "frames a second"))
      ->type_name("N");
  app.add_flag("--way-out", way_out, "with a script or walkthrough: fail where a player could not get out (pause, level end)");
  app.add_option("--monkey", monkey_seed,
                 "play random inputs headless for --seconds, checking the way out; a failure writes the play")
      ->check(seed_check())
      ->type_name("SEED");
  app.add_option("--record", record, "write what the player does in the window as a command script (with --monkey: its play)")
      ->type_name("FILE");
  auto* check = app.add_subcommand("check-data", "check every scene file; exits 1 and lists every error");
  check->fallthrough();
  auto* strings = app.add_subcommand("strings", "print the scene data's words a player reads as a gettext template");
  strings->fallthrough();
  auto* types = app.add_subcommand("describe-types", "list every behaviour type with its fields and handlers");
  types->fallthrough();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with their own output and 0.
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << e.what() << " (brightwood --help lists the options)\n";
    return 2;
  }
  // What the engine says as it goes is for a developer who asks (BW_LOG=info); a player's
  // terminal hears only of something wrong.
  if (std::getenv("BW_LOG") == nullptr) {
    bw::set_log_sink([](bw::LogLevel level, std::string_view text) {
      if (level >= bw::LogLevel::warning) std::cerr << (level == bw::LogLevel::error ? "[error] " : "[warning] ") << text << "\n";
    });
  }
  if (*types) {
    std::cout << bw::describe_types(brightwood::game_modules());
    return 0;
  }

  const fs::path root = bw::find_data_root(data_root);
  bw::use_catalogues(bw::find_catalogues(root));
  if (!language.empty())
    bw::set_language_fixed(language);
  else
    bw::set_language({});
  if (*strings) {
    bw::register_types(brightwood::game_modules());
    std::cout << bw::catalogue_template(bw::shown_strings(root, bw::type_registry()));
    return 0;
  }
  if (*check) return check_data_command(root);
  if (!script.empty() && !walkthrough.empty()) {
    std::cerr << "--script and --walkthrough: give one of them\n";
    return 2;
  }
  if (!shots.empty() && !screenshot.empty()) {
    std::cerr << "--shots and --screenshot: give one of them\n";
    return 2;
  }
  if (!shots.empty() && script.empty() && walkthrough.empty()) {
    std::cerr << "--shots " << shots << ": needs a --script or --walkthrough to take pictures of\n";
    return 2;
  }
  if (app.count("--monkey") > 0 && (!script.empty() || !walkthrough.empty() || !shots.empty() || !screenshot.empty())) {
    std::cerr << "--monkey plays on its own: no --script, --walkthrough, --shots or --screenshot with it\n";
    return 2;
  }
  if (!record.empty() && app.count("--monkey") == 0 &&
      (!script.empty() || !walkthrough.empty() || !shots.empty() || !screenshot.empty() || headless)) {
    std::cerr << "--record " << record << ": records a player's play in the window, so no script, pictures or --headless\n";
    return 2;
  }
  Run run;
  run.data_root = root;
  run.way_out = way_out;
  run.data_dir = data_dir.empty() ? bw::default_data_dir() : fs::path(data_dir);
  run.seed = seed;
  run.seconds = seconds;
  if (app.count("--monkey") > 0) {
    // Each seed plays its own game too, unless --seed says otherwise.
    if (app.count("--seed") == 0) run.seed = monkey_seed;
    const fs::path out = record.empty() ? fs::path("monkey-" + std::to_string(monkey_seed) + ".script") : fs::path(record);
    return monkey_command(run, monkey_seed, seconds, out, !record.empty());
  }
  for (const auto& [option, file] : {std::pair{"--script", script}, std::pair{"--walkthrough", walkthrough}}) {
    if (file.empty()) continue;
    auto s = read_script(option, file);
    if (!s) return 2;
    // A walkthrough proves a level can be played by a player's inputs, so one that reaches past
    // them or never ends a level proves nothing. A line that does not parse is left to the run.
    if (std::string_view(option) == "--walkthrough") {
      const bw::ParsedScript parsed = bw::parse_script(s->text);
      if (!parsed.error) {
        if (const auto broken = bw::walkthrough_rule_break(parsed)) {
          std::cerr << bw::escape_controls(s->file.string()) << ": " << bw::escape_controls(broken->message) << "\n";
          return 1;
        }
      }
    }
    run.scripts.push_back(std::move(*s));
  }
  // A script alone runs headless; with a screenshot or pictures it runs in the window.
  if (!run.scripts.empty() && screenshot.empty() && shots.empty()) headless = true;
  // The demo: the first level of each mode played through as a player would, from a fresh start.
  auto demo = [&] {
    Run d = run;
    d.demo = true;
    d.seconds = app.count("--seconds") > 0 ? seconds : 0;
    for (const fs::path& f : demo_walkthroughs(root))
      if (auto s = read_script("demo", f)) d.scripts.push_back(std::move(*s));
    return headless_command(d);
  };
#ifdef BW_HAS_WINDOW
  if (!headless) {
    WindowRun r;
    r.run = run;
    // --seconds bounds a windowed run only when given; a plain start plays until closed.
    r.run.seconds = app.count("--seconds") > 0 ? seconds : 0;
    r.screenshot = screenshot;
    r.at = at;
    r.shots = shots;
    r.window.width = width;
    r.window.height = height;
    r.window.fullscreen = fullscreen;
    r.fps = fps;
    r.record = record;
    if (!r.shots.empty()) {
      std::error_code ec;
      fs::create_directories(r.shots, ec);
    }
    bool no_display = false;
    const int code = window_command(r, no_display);
    if (!no_display) return code;
    return demo();
  }
#else
  if (!record.empty()) {
    std::cerr << "this build has no window, so nothing to record\n";
    return 1;
  }
  if (!screenshot.empty() || !shots.empty()) {
    std::cerr << "this build has no window, so no screenshots\n";
    return 1;
  }
  if (!headless) return demo();
#endif
  if (run.scripts.empty()) return demo();
  return headless_command(run);
}
