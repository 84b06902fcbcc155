#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

namespace bw {

// An X display for machines without one (CI, a server): starts Xvfb on a free display number
// and points $DISPLAY at it for as long as this object lives. Mesa draws into it with its
// software renderer, so windows, GL and screenshots work as on a desktop.
class VirtualDisplay {
 public:
  // The display to use: none is started when $DISPLAY is already set (the returned object then
  // owns nothing). Nullptr, with the reason, when there is no display and Xvfb cannot start.
  static std::unique_ptr<VirtualDisplay> ensure(std::string& why, int width = 1280, int height = 720);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }
  bool started() const { return pid_ > 0; }

 private:
  VirtualDisplay() = default;
  std::string name_;
  pid_t pid_ = -1;
};

}  // namespace bw
