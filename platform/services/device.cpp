/*
 * Decides whether an address may be opened and, if so, passes it to xdg-open in a child process.
 * open_url gets its target from resolve, which sorts by scheme: web addresses come back unchanged,
 * while file addresses and text without a scheme go on to resolve_file. That accepts regular files
 * below roots_, which the constructor fills. A refusal travels back as nullopt plus a reason,
 * which open_url logs.
 */
#include "platform/services/device.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/log.hpp"

extern char** environ;

namespace bw {
namespace {

// Takes unsigned char because a UTF-8 byte such as 0xC3 is negative as a signed char and would
// then count as below 0x20.
bool is_control_or_space(unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The characters RFC 3986 allows in a URL; this also keeps out the quoting and pipe characters
// that would matter if the address ever reached a shell.
bool valid_url_chars(std::string_view url) {
  static constexpr std::string_view allowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%') {
      // Both digits must exist: in "a%2" the escape starts at 1 and 1 + 2 reaches the size 3, so
      // it is refused.
      if (i + 2 >= url.size() || hex_value(url[i + 1]) < 0 || hex_value(url[i + 2]) < 0) return false;
      i += 2;
    } else if (allowed.find(url[i]) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// Decodes in a single pass, so "%2525" gives "%25" and not "%". One malformed escape rejects the
// whole text.
std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hex_value(text[i + 1]) < 0 || hex_value(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
    i += 2;
  }
  return out;
}

// "HTTPS" of "HTTPS://x", or empty when the text does not start with a scheme.
std::string scheme_of(std::string_view url) {
  // The result is lower case but as long as the original, which lets resolve cut it off by size.
  // "docs/a:b" has no scheme, since '/' may not occur in one.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// Compares whole components, so "/g/docs2/a" is not under "/g/docs" though the text begins alike.
// Both paths must already be canonical, as ".." is compared like any name.
bool lies_under(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the trailing "" of "docs/"
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

}  // namespace

DesktopDevice::DesktopDevice(std::vector<std::filesystem::path> allowed_roots, Launch launch) : launch_(launch) {
  for (const auto& root : allowed_roots) {
    std::error_code ec;
    // Roots are resolved the same way as the files checked later, otherwise a root reached through
    // a symlink would match nothing.
    auto canonical = std::filesystem::weakly_canonical(root, ec);
    if (ec) {
      log_warning("device: ignoring folder ", root.string(), " for opening files: ", ec.message());
      continue;
    }
    roots_.push_back(std::move(canonical));
  }
}

DesktopDevice::~DesktopDevice() = default;

void DesktopDevice::vibrate() {
  ++vibration_count_;
  last_vibration_ = std::chrono::steady_clock::now();
}

std::optional<std::string> DesktopDevice::resolve(std::string_view url, std::string* reason) const {
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (url.empty()) return refuse("empty address");
  // Runs before the scheme is known, so it covers plain paths too. A file name with a space has to
  // come as "%20" in a file address.
  if (std::any_of(url.begin(), url.end(), [](char c) { return is_control_or_space(static_cast<unsigned char>(c)); })) {
    return refuse("control character or whitespace in the address");
  }
  const std::string scheme = scheme_of(url);
  // A plain path is not percent-decoded: "a%20b" names a file with those very characters.
  if (scheme.empty()) return resolve_file(std::filesystem::path(url), reason);

  std::string_view rest = url.substr(scheme.size() + 1);
  if (scheme == "http" || scheme == "https") {
    if (!valid_url_chars(url)) return refuse("characters not allowed in a web address");
    if (!rest.starts_with("//")) return refuse("web address without a host");
    // For "//a.example/x" the slash is at 11, giving 9 characters. Without a delimiter the count
    // is huge and substr stops at the end.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // "https://brightwood.example@other.example/" goes to other.example: user information
    // only hides the real host, and the game's addresses never carry any.
    if (authority.find('@') != std::string_view::npos) return refuse("user information in a web address");
    if (authority.empty() || authority.front() == ':') return refuse("web address without a host");
    return std::string(url);
  }
  if (scheme == "file") {
    if (rest.starts_with("//")) {
      const std::size_t slash = rest.find('/', 2);
      const std::string_view host = rest.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
      if (!host.empty() && host != "localhost") return refuse("file address on another host");
      if (slash == std::string_view::npos) return refuse("file address without a path");
      rest = rest.substr(slash);
    }
    // The query is cut before decoding, so an escaped '?' stays in the name: "/a%3Fb?x" becomes
    // "/a?b".
    const auto decoded = percent_decode(rest.substr(0, rest.find_first_of("?#")));
    if (!decoded) return refuse("malformed escape in the file address");
    // Decoding can produce characters the first check could not see, such as a line break from
    // "%0A". Spaces are allowed by now.
    if (std::any_of(decoded->begin(), decoded->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
      return refuse("control character in the file address");
    }
    return resolve_file(std::filesystem::path(*decoded), reason);
  }
  return refuse("'" + scheme + ":' addresses are not opened");
}

std::optional<std::string> DesktopDevice::resolve_file(const std::filesystem::path& path, std::string* reason) const {
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  // Resolves "..", and symlinks too, so a link inside docs/ cannot point out of it.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  if (ec) return refuse("cannot resolve the path: " + ec.message());
  // With no roots this holds for every path, so no file opens.
  if (std::none_of(roots_.begin(), roots_.end(), [&](const auto& root) { return lies_under(resolved, root); })) {
    return refuse("file outside the game's folders");
  }
  // weakly_canonical accepts paths that do not exist, so existence is tested here; folders are
  // refused as well.
  if (!std::filesystem::is_regular_file(resolved, ec)) return refuse("no such file");
  return resolved.string();
}

bool DesktopDevice::open_url(std::string_view url) {
  std::string reason;
  const auto target = resolve(url, &reason);
  if (!target) {
    log_warning("device: refused to open '", url, "': ", reason);
    return false;
  }
  // In any other launch mode nothing is started, yet the target is still recorded and the call
  // succeeds.
  if (launch_ == Launch::spawn && !start_opener(*target)) return false;
  opened_.push_back(*target);
  return true;
}

bool DesktopDevice::start_opener(const std::string& target) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  // The target is a single argument with no shell in between, so '&' or ';' in it has no special
  // meaning.
  char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // Returns the error code instead of setting errno, hence strerror(rc) below.
  const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_warning("device: cannot start xdg-open to open ", target, ": ", std::strerror(rc));
    return false;
  }
  // xdg-open may return at once or live as long as the browser it became: a thread of its own
  // waits for it, so it is collected the moment it ends and no zombie stays meanwhile.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. The thread holds just a copy of
    // pid, so it may outlive the device.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace bw
