#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Device {
 public:
  virtual ~Device() = default;
  virtual void vibrate() = 0;
  // Opens a web address or a shipped file in the desktop's browser; false when refused.
  virtual bool open_url(std::string_view url) = 0;
  // The player asked to leave: the program ends after this frame the way closing its window
  // does, storing what is stored.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  bool quit_requested_ = false;
};

// Opens through xdg-open, started directly with an argument vector (no shell ever sees the
// address). Only http(s) addresses without user information and existing files under `allowed_roots` (plain paths or
// file:// URLs, checked after resolving "..", and symlinks) are opened; anything else is refused
// with a warning.
class DesktopDevice final : public Device {
 public:
  enum class Launch { spawn, record_only };  // record_only: tests and headless runs

  explicit DesktopDevice(std::vector<std::filesystem::path> allowed_roots = {}, Launch launch = Launch::spawn);
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  void vibrate() override;
  bool open_url(std::string_view url) override;

  int vibration_count() const { return vibration_count_; }
  // The window shakes for a moment after this.
  std::optional<std::chrono::steady_clock::time_point> last_vibration() const { return last_vibration_; }
  // What was handed to xdg-open, in order: the address as given, or a file's resolved path.
  const std::vector<std::string>& opened() const { return opened_; }

  // The argument xdg-open would get for `url`, or nullopt with the reason when refused.
  std::optional<std::string> resolve(std::string_view url, std::string* reason = nullptr) const;

 private:
  std::optional<std::string> resolve_file(const std::filesystem::path& path, std::string* reason) const;
  bool start_opener(const std::string& target);

  std::vector<std::filesystem::path> roots_;
  Launch launch_;
  int vibration_count_ = 0;
  std::optional<std::chrono::steady_clock::time_point> last_vibration_;
  std::vector<std::string> opened_;
};

}  // namespace bw
