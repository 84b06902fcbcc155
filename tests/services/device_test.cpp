#include "platform/services/device.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/log.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Layout under `base`: game/docs is the folder the device may open from, game/docs-private and
// secret.txt are outside it.
class DesktopDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bw-device-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string and holds the
    // real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Expected targets are compared as plain strings, so a temp folder reached through a symlink
    // has to be resolved first.
    base = fs::canonical(pattern);
    game = base / "game";
    docs = game / "docs";
    fs::create_directories(docs / "sub");
    // Shares the leading text "docs" with the allowed folder: a check that compared only string
    // prefixes would let it through.
    fs::create_directories(game / "docs-private");
    for (const fs::path& f :
         {docs / "privacy.html", docs / "sub" / "terms.html", game / "docs-private" / "secret.html", base / "secret.txt"}) {
      std::ofstream(f) << "x";
    }
    // The link lies inside docs but its target does not, so accepting it by its own location would
    // be wrong.
    fs::create_symlink(base / "secret.txt", docs / "link.html");
    old_cwd = fs::current_path();
    fs::current_path(game);  // relative paths below are relative to the game's folder
    // The sink captures `this`, so it must be taken down before the fixture is destroyed.
    set_log_sink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::warning) warnings.emplace_back(text);
    });
  }
  void TearDown() override {
    set_log_sink(nullptr);
    // Leave the game folder before deleting it, or the process would be left in a directory that
    // no longer exists.
    fs::current_path(old_cwd);
    fs::remove_all(base);
  }

  fs::path base, game, docs, old_cwd;
  std::vector<std::string> warnings;
};

TEST_F(DesktopDeviceTest, OpensOnlyWebAddressesAndShippedFiles) {
  struct Case {
    std::string url;
    std::optional<std::string> target;  // what reaches xdg-open; nullopt: refused
  };
  const std::string privacy = (docs / "privacy.html").string();
  const std::string terms = (docs / "sub" / "terms.html").string();
  // Accepted web addresses come back unchanged, even the capitals in HTTPS, while accepted files
  // come back as absolute paths with dots and percent codes resolved: terms%2Ehtml becomes
  // terms.html. In the NUL case the length 21 is needed because a plain literal would stop at the
  // NUL: 20 characters up to the last slash, plus the NUL itself.
  const Case cases[] = {
      {"https://example.com/brightwood", "https://example.com/brightwood"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://Example.com/store?id=a.b&ref=menu#top", "HTTPS://Example.com/store?id=a.b&ref=menu#top"},
      {"https://en.wikipedia.org/wiki/Dog_(disambiguation)", "https://en.wikipedia.org/wiki/Dog_(disambiguation)"},
      {"https://example.com/caf%C3%A9", "https://example.com/caf%C3%A9"},
      {privacy, privacy},
      {"docs/privacy.html", privacy},
      {"docs/sub/../privacy.html", privacy},
      {"file://" + privacy, privacy},
      {"file://localhost" + privacy, privacy},
      {"file://" + (docs / "sub" / "terms%2Ehtml").string(), terms},

      // other schemes
      {"javascript:alert(1)", std::nullopt},
      {"JavaScript:alert(document.cookie)", std::nullopt},
      {"data:text/html,hello", std::nullopt},
      {"mailto:someone@example.com", std::nullopt},
      {"ftp://example.com/file", std::nullopt},
      {"https://", std::nullopt},
      {"https:///path", std::nullopt},
      {"http:example.com", std::nullopt},
      // files outside the allowed folders
      {"/etc/passwd", std::nullopt},
      {(base / "secret.txt").string(), std::nullopt},
      {"docs/../../etc/passwd", std::nullopt},
      {"docs/../../secret.txt", std::nullopt},
      {"file://" + (docs / "%2e%2e" / "%2e%2e" / "secret.txt").string(), std::nullopt},
      {(game / "docs-private" / "secret.html").string(), std::nullopt},
      {"docs/link.html", std::nullopt},
      {"docs", std::nullopt},
      {"docs/missing.html", std::nullopt},
      {"file://otherhost" + privacy, std::nullopt},
      {"-h", std::nullopt},
      // shell metacharacters and characters no address has
      {"https://example.com/`reboot`", std::nullopt},
      {"https://example.com/a|sh", std::nullopt},
      {"https://example.com/\"x\"", std::nullopt},
      {"https://example.com/<script>", std::nullopt},
      {"https://example.com/a\\b", std::nullopt},
      {"https://example.com/x;rm -rf ~", std::nullopt},
      {"https://example.com/Hündchen", std::nullopt},
      {"https://example.com/%zz", std::nullopt},
      // control characters and whitespace
      {"https://example.com/\nrm", std::nullopt},
      {"https://example.com/\t", std::nullopt},
      {"https://example.com/\x7f", std::nullopt},
      {std::string("https://example.com/\0x", 21), std::nullopt},
      {" https://example.com", std::nullopt},
      {"file://" + privacy + "%00.txt", std::nullopt},
      {"file://" + privacy + "%0a", std::nullopt},
      {"", std::nullopt},
  };
  DesktopDevice device({docs}, DesktopDevice::Launch::record_only);
  std::vector<std::string> expected_opened;
  std::size_t refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("url: " + c.url);
    // open_url and resolve have to agree on each address; only open_url may add to opened().
    EXPECT_EQ(device.open_url(c.url), c.target.has_value());
    EXPECT_EQ(device.resolve(c.url), c.target);
    if (c.target) {
      expected_opened.push_back(*c.target);
    } else {
      ++refused;
    }
  }
  // Order counts too: the accepted targets must be listed in the order they were asked for.
  EXPECT_EQ(device.opened(), expected_opened);
  // A refused address went through two calls, so equal counts mean one warning per pair.
  EXPECT_EQ(warnings.size(), refused) << "every refusal says so";
}

TEST_F(DesktopDeviceTest, StartsXdgOpenWithTheAddressAsOneArgument) {
  // A stand-in xdg-open early on PATH writes down the arguments it got.
  const fs::path bin = base / "bin";
  // The script writes args.tmp and then renames it to this name, so the wait loop can't see a
  // half-written file.
  const fs::path out = base / "args.txt";
  fs::create_directories(bin);
  // Prints the number of arguments first and then each one on its own line.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (base / "args.tmp").string() << "\"\nmv \""
                                  << (base / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
  // Without the execute bit the PATH lookup would not accept the script.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);

  // Legal in an address and harmless here, since no shell ever reads it.
  const std::string url = "https://example.com/a;b&c=$(id)'q'";
  {
    DesktopDevice device({docs});
    EXPECT_TRUE(device.open_url(url));
    EXPECT_EQ(device.opened(), std::vector<std::string>{url});
    // The opener runs on its own after open_url returns, so poll for up to 500 x 10 ms = 5 s. If
    // the file never comes, the text read below is empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  setenv("PATH", old_path.c_str(), 1);
  std::ifstream in(out);
  const std::string args{std::istreambuf_iterator<char>(in), {}};
  // The leading 1 is the argument count: an address split at ; or &, or an extra option, would
  // change it.
  EXPECT_EQ(args, "1\n" + url + "\n");
}

// Children of this process: those that have ended but were not collected, or all of them.
int children(bool only_zombies = true) {
  int found = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    if (!std::isdigit(static_cast<unsigned char>(entry.path().filename().string()[0]))) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat{std::istreambuf_iterator<char>(in), {}};
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() &&
        (!only_zombies || state == 'Z'))
      ++found;
  }
  return found;
}

TEST_F(DesktopDeviceTest, AnOpenerThatHasFinishedIsCollectedAtOnce) {
  const fs::path bin = base / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  DesktopDevice device({docs});  // alive throughout: no later call or destructor collects it
  EXPECT_TRUE(device.open_url("https://example.com"));
  setenv("PATH", old_path.c_str(), 1);
  // The opener exits within moments (longer on a loaded machine); collected, it is gone from
  // the process table. One left ended but uncollected stays a zombie until the time runs out.
  for (int i = 0; i < 150 && children(false) > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(children(), 0);
  EXPECT_EQ(children(false), 0);
}

TEST_F(DesktopDeviceTest, MissingOpenerIsAFailure) {
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The only folder on PATH doesn't exist, so no xdg-open can be found.
  setenv("PATH", (base / "nothing-here").c_str(), 1);
  // No allowed folders are given, as a web address needs none.
  DesktopDevice device;
  EXPECT_FALSE(device.open_url("https://example.com"));
  // Only non-fatal EXPECTs come before this, so PATH is restored even when one fails.
  setenv("PATH", old_path.c_str(), 1);
  // An address that could not be handed over must not be listed as opened.
  EXPECT_TRUE(device.opened().empty());
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(DesktopDevice, VibrationIsCountedAndTimed) {
  DesktopDevice device({}, DesktopDevice::Launch::record_only);
  EXPECT_EQ(device.vibration_count(), 0);
  EXPECT_FALSE(device.last_vibration());
  // Taken before the first call, so a correct time stamp can't be earlier; the steady clock isn't
  // moved by changes to the system time.
  const auto before = std::chrono::steady_clock::now();
  device.vibrate();
  device.vibrate();
  EXPECT_EQ(device.vibration_count(), 2);
  // Fatal on purpose, since the next line dereferences the optional.
  ASSERT_TRUE(device.last_vibration());
  EXPECT_GE(*device.last_vibration(), before);
}

}  // namespace
}  // namespace bw
