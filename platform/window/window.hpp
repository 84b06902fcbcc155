#pragma once
#include <chrono>
#include <memory>
#include <string>

struct SDL_Window;

namespace bw {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool hidden = false;  // benchmarks and tests draw without showing anything
  std::string title = "Brightwood";
};

// The SDL window with its OpenGL 3.3 core context. One per process; SDL's video and the GL
// context live exactly as long as this object.
class Window {
 public:
  // Nullptr, with the reason in `why`, where there is no display or no GL 3.3.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Pixels of the drawable area (differs from the window size on scaled desktops).
  int width() const;
  int height() const;
  void swap();
  // 0: as fast as possible, 1 or more: wait for that many vertical blanks. False when the
  // driver refuses (then frames are paced by the loop instead).
  bool set_vsync(int interval);
  int vsync() const { return vsync_; }
  void set_fullscreen(bool on);
  // The size of the window when it is not full screen, in window points.
  void set_size(int width, int height);
  bool fullscreen() const { return fullscreen_; }
  // False when SDL found no display and draws off screen: pictures can be taken, nobody sees them.
  bool on_screen() const;
  // The display's refresh rate in hertz, 0 where SDL does not know it.
  int refresh_rate() const;
  // Minimised: nothing drawn would be seen.
  bool minimised() const;
  // Keyboard focus is here; a display without a window manager may never give it.
  bool focused() const;
  void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
  const std::string& renderer_name() const { return renderer_name_; }
  // When open() was called: start-up is timed from here to the first frame.
  std::chrono::steady_clock::time_point opened_at() const { return opened_at_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int vsync_ = -1;
  bool fullscreen_ = false;
  std::string renderer_name_;
  std::chrono::steady_clock::time_point opened_at_;
};

}  // namespace bw
