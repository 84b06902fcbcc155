/*
 * Takes over the display named in $DISPLAY or spawns an Xvfb child, reads its number from a pipe
 * and exports it to this process. A positive pid_ marks a child started here, and the destructor
 * goes by it alone. Code that connects to the display has to run after ensure() and finish before
 * the object dies.
 */
#include "platform/window/virtual_display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace bw {

std::unique_ptr<VirtualDisplay> VirtualDisplay::ensure(std::string& why, int width, int height) {
  std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
  if (const char* existing = std::getenv("DISPLAY"); existing != nullptr && *existing != '\0') {
    d->name_ = existing;
    return d;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  // Xvfb picks a free display itself and writes its number to this pipe once it listens.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // This end stays inheritable, so the child finds it under the same number: descriptor 6 is
  // passed as "-displayfd 6".
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // The pointers reach into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its chatter about fonts and extensions is not ours to show.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy open, a child that dies early would never give end of file below.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    why = std::string("no display, and Xvfb does not start (") + std::strerror(rc) + "); install xvfb";
    return nullptr;
  }
  d->pid_ = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char buf[16];
  // The number may arrive in pieces; the 10 s limit applies to each wait. "99\n" becomes ":99".
  while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    why = "Xvfb started but did not report a display within 10 s";
    return nullptr;  // the destructor stops it
  }
  d->name_ = ":" + number;
  setenv("DISPLAY", d->name_.c_str(), 1);
  return d;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Reaps the child, blocking until it has exited.
  waitpid(pid_, &status, 0);
  unsetenv("DISPLAY");
}

}  // namespace bw
