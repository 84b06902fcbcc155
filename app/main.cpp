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
  auto* check = app.add_subcommand("check-data", "check every scene file and exit non-zero on any error");
  CLI11_PARSE(app, argc, argv);

  const std::filesystem::path root = data_root.empty() ? bw::find_data_root() : std::filesystem::path(data_root);
  if (*check) return check_data_command(root);
  const std::filesystem::path dir = data_dir.empty() ? bw::default_data_dir() : std::filesystem::path(data_dir);
  if (!script.empty()) headless = true;
  (void)headless;
  return headless_command(root, dir, seed, seconds, script);
}
