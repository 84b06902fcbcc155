/*
 * Times the commit of a preference store in two cases: twenty keys written before each commit, and
 * one key rewritten with the same value. Each benchmark opens a store in a fresh temporary
 * directory, repeats its writes and the commit in the timed loop, then deletes the directory. The
 * inner scope destroys the store before its directory is removed.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_backend.hpp"

namespace {

namespace fs = std::filesystem;

fs::path make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "bw-bench-prefs-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; afterwards
  // pattern holds the real directory name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A busy frame: twenty keys change (progress, coins, volumes, a message), then one commit.
void BM_CommitFrameOf20Keys(benchmark::State& state) {
  const fs::path dir = make_temp_dir();
  {
    auto prefs = bw::open_preferences(dir);
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) prefs->set_int("filler" + std::to_string(i), i);  // a lived-in store
    prefs->commit();
    for (int i = 0; i < 20; ++i) keys.push_back("key" + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
      ++frame;
      // Adding the frame number gives each of these keys a new value on every pass, so none of the
      // writes repeats the stored one.
      for (int i = 0; i < 16; ++i) prefs->set_int(keys[i], frame + i);
      prefs->set_float(keys[16], static_cast<float>(frame) * 0.5f);
      prefs->set_float(keys[17], 0.25f + static_cast<float>(frame % 3));
      prefs->set_string(keys[18], frame % 2 ? "Yes" : "No");
      prefs->remove(keys[19]);
      prefs->set_int(keys[19], frame);
      prefs->commit();
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_CommitFrameOf20Keys)->Unit(benchmark::kMicrosecond);

// The common frame: nothing changed, so the commit must cost next to nothing.
void BM_CommitUnchangedFrame(benchmark::State& state) {
  const fs::path dir = make_temp_dir();
  {
    auto prefs = bw::open_preferences(dir);
    for (auto _ : state) {
      prefs->set_int("ispressing", 0);
      prefs->commit();
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_CommitUnchangedFrame);

}  // namespace
