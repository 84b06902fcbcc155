// brightwood: the game. Opens a window where there is a display, or runs headless.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/game_module.hpp"
#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"
#include "platform/harness/harness.hpp"
#include "platform/prefs/sqlite_backend.hpp"
#ifdef BW_HAS_WINDOW
#include "platform/window/window_module.hpp"
#endif

namespace {

int check_data_command(const std::filesystem::path& data_root) {
  const auto errors = bw::check_data(data_root, brightwood::game_modules());
  for (const auto& e : errors) std::cerr << e.text() << "\n";
  if (!errors.empty()) {
    std::cerr << errors.size() << " error(s) in the scene data under " << data_root << "\n";
    return 1;
  }
  std::cout << "scene data OK: " << data_root << "\n";
  return 0;
}

void print_journal(std::size_t& printed) {
  const auto& entries = bw::journal_entries();
  for (; printed < entries.size(); ++printed) std::cout << entries[printed].kind << ": " << entries[printed].text << "\n";
}

int headless_command(const std::filesystem::path& data_root, const std::optional<std::filesystem::path>& data_dir,
                     std::uint64_t seed, double seconds, const std::string& script_file) {
  bw::Harness::Options o;
  o.data_root = data_root;
  o.data_dir = data_dir;
  o.seed = seed;
  bw::Harness h(o, brightwood::game_modules());
  std::size_t printed = 0;
  if (!h.start(0)) {
    std::cerr << "the game did not start: the splash scene failed to load\n";
    return 1;
  }
  print_journal(printed);
  if (!script_file.empty()) {
    std::ifstream in(script_file);
    if (!in) {
      std::cerr << "cannot read script " << script_file << "\n";
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const bw::ScriptResult r = bw::run_script(h, ss.str());
    print_journal(printed);
    if (!r.ok) {
      std::cerr << "script failed: " << r.message << "\n";
      return 1;
    }
  }
  h.run(seconds);
  print_journal(printed);
  h.engine().shutdown();
  return 0;
}

#ifdef BW_HAS_WINDOW
struct WindowRun {
  std::filesystem::path data_root;
  std::filesystem::path data_dir;
  std::uint64_t seed = 1;
  double seconds = 0;  // 0: until the window closes
  std::string script;
  std::string screenshot;
  double at = 1.0;
  bw::WindowOptions window;
};

std::string read_file(const std::string& file, bool& ok) {
  std::ifstream in(file);
  ok = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A recorded run (a screenshot, a script) steps fixed frames like the harness, so the picture at
// --at seconds is the same on a fast desktop and under a software renderer.
int recorded_window_run(const WindowRun& r, std::shared_ptr<bw::WindowModule> window) {
  bw::Harness::Options o;
  o.data_root = r.data_root;
  o.data_dir = r.data_dir;
  o.seed = r.seed;
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  bw::Harness h(o, modules);
  std::size_t printed = 0;
  if (!r.screenshot.empty()) window->capture_at(r.screenshot, r.at);
  if (!h.start(0)) {
    std::cerr << "the game did not start: the splash scene failed to load\n";
    return 1;
  }
  if (!r.script.empty()) {
    bool ok = false;
    const std::string text = read_file(r.script, ok);
    if (!ok) {
      std::cerr << "cannot read script " << r.script << "\n";
      return 2;
    }
    const bw::ScriptResult result = bw::run_script(h, text);
    print_journal(printed);
    if (!result.ok) {
      std::cerr << "script failed: " << result.message << "\n";
      return 1;
    }
  }
  // Until the picture is taken (and at least --seconds when asked for more).
  double ran = 0;
  constexpr double step = 1.0 / 60.0;
  while ((window->capture_pending() || ran < r.seconds) && !window->quit_requested()) {
    h.step();
    ran += step;
  }
  print_journal(printed);
  h.engine().shutdown();
  if (!r.screenshot.empty() && !window->capture_ok()) {
    std::cerr << "no screenshot: " << window->capture_result().value_or("the window closed first") << "\n";
    return 1;
  }
  return 0;
}

int window_command(const WindowRun& r, bool& no_display) {
  std::string why;
  auto win = bw::open_game_window(r.window, why);
  if (!win) {
    if (!r.screenshot.empty()) {
      std::cerr << "no display for the window (" << why << "): a screenshot needs one, e.g. under xvfb-run -a\n";
      return 1;
    }
    no_display = true;
    std::cerr << "no display for the window (" << why << "): running the headless demo instead\n";
    return 0;
  }
  const bool recorded = !r.screenshot.empty() || !r.script.empty();
  if (!recorded && !win->on_screen()) {
    no_display = true;
    std::cerr << "no display for the window (no X11 or Wayland session): running the headless demo instead\n";
    return 0;
  }
  auto window = std::make_shared<bw::WindowModule>(std::move(win), bw::WindowModuleOptions{!recorded, true});
  if (recorded) return recorded_window_run(r, window);

  bw::EngineOptions eo;
  eo.data_root = r.data_root;
  eo.data_dir = r.data_dir;
  eo.seed = r.seed;
  eo.open_urls = true;
  auto modules = brightwood::game_modules();
  modules.push_back(window);
  bw::Engine engine(eo, modules);
  std::size_t printed = 0;
  if (!engine.start(0)) {
    std::cerr << "the game did not start: the splash scene failed to load\n";
    return 1;
  }
  window->run(engine, r.seconds);
  engine.shutdown();
  print_journal(printed);
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Brightwood: a day in the life of a family and their dog"};
  bool headless = false;
  double seconds = 5.0;
  std::string script;
  std::uint64_t seed = 1;
  std::string data_dir;
  std::string data_root;
  app.add_flag("--headless", headless, "run without a window");
  app.add_option("--seconds", seconds, "how long a headless run lasts after its script")->check(CLI::NonNegativeNumber);
  app.add_option("--script", script, "a command script to run headless (press, wait, axis, key, expect-...)");
  app.add_option("--seed", seed, "seed of the game's random source");
  app.add_option("--data-dir", data_dir, "the player's data folder (default $XDG_DATA_HOME/brightwood)");
  app.add_option("--data", data_root, "the game's data folder (scenes)");
  std::string screenshot;
  double at = 1.0;
  int width = 1280, height = 720;
  bool fullscreen = false;
  app.add_option("--screenshot", screenshot, "write a PNG of the window at --at seconds, then exit");
  app.add_option("--at", at, "game seconds from the start at which --screenshot is taken")->check(CLI::NonNegativeNumber);
  app.add_option("--width", width, "window width in pixels")->check(CLI::Range(160, 16384));
  app.add_option("--height", height, "window height in pixels")->check(CLI::Range(120, 16384));
  app.add_flag("--fullscreen", fullscreen, "start full screen (F11 toggles)");
  auto* check = app.add_subcommand("check-data", "check every scene file and exit non-zero on any error");
  auto* types = app.add_subcommand("describe-types", "list every behaviour type with its fields and handlers");
  CLI11_PARSE(app, argc, argv);
  if (*types) {
    std::cout << bw::describe_types(brightwood::game_modules());
    return 0;
  }

  const std::filesystem::path root = data_root.empty() ? bw::find_data_root() : std::filesystem::path(data_root);
  if (*check) return check_data_command(root);
  const std::filesystem::path dir = data_dir.empty() ? bw::default_data_dir() : std::filesystem::path(data_dir);
  // A script alone runs headless; with a screenshot it runs in the window.
  if (!script.empty() && screenshot.empty()) headless = true;
#ifdef BW_HAS_WINDOW
  if (!headless) {
    WindowRun r;
    r.data_root = root;
    r.data_dir = dir;
    r.seed = seed;
    r.script = script;
    r.screenshot = screenshot;
    r.at = at;
    // --seconds bounds a windowed run only when given; a plain start plays until closed.
    r.seconds = app.count("--seconds") > 0 ? seconds : 0;
    r.window.width = width;
    r.window.height = height;
    r.window.fullscreen = fullscreen;
    bool no_display = false;
    const int code = window_command(r, no_display);
    if (!no_display) return code;
  }
#else
  if (!screenshot.empty()) {
    std::cerr << "this build has no window, so no screenshots\n";
    return 1;
  }
#endif
  return headless_command(root, dir, seed, seconds, script);
}
