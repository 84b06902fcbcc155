/*
 * Opens and owns the SDL window with its OpenGL context, and answers questions about its state
 * mostly by asking SDL. open() goes through video, attributes, window, context and version check
 * in that order, since each step relies on those before it. A step that fails gives a null pointer
 * and a reason, and the destructor releases whatever a partly opened Window already holds. Only
 * the swap interval, the full-screen flag, the renderer's name and the opening time are remembered
 * here.
 */
#include "platform/window/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "platform/core/log.hpp"
#include "platform/window/picture.hpp"

namespace bw {

extern const unsigned char window_icon_png[];
extern const std::size_t window_icon_png_size;

namespace {

// The game's icon in the title bar and the task switcher, as the desktop entry shows it.
void set_icon(SDL_Window* window) {
  // Decoded once and kept, because the surface below borrows these pixels instead of copying them.
  // Freeing the surface leaves them alone, and SDL keeps its own copy for the window.
  static const std::optional<Picture> icon = decode_image(window_icon_png, window_icon_png_size);
  if (!icon) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon->pixels.data()), icon->width,
                                                            icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& why) {
  // Taken before SDL starts, so the time its video takes to come up counts as start-up.
  const auto started = std::chrono::steady_clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when the window and context are created, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // An unscaled, single-sampled scene draws straight into the window; the rest into its own
  // framebuffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Made only after the video subsystem has started, so the destructor's SDL_QuitSubSystem()
  // matches exactly one successful start.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (w->window_ == nullptr) {
    // Copied before w is destroyed on return, as its clean-up calls SDL again.
    why = SDL_GetError();
    return nullptr;
  }
  set_icon(w->window_);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // The version reads as ten times major plus minor, so 3.3 is 33. The query needs the current
  // context that SDL_GL_CreateContext() has just made.
  if (epoxy_gl_version() < 33) {
    why = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 3.3 is needed";
    return nullptr;
  }
  w->fullscreen_ = options.fullscreen;
  w->opened_at_ = started;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->renderer_name_ = name ? name : "unknown";
  log_info("window ", w->width(), "x", w->height(), " on ", w->renderer_name_);
  return w;
}

Window::~Window() {
  // The context goes before the window it was created for; either may be null after a failed
  // open().
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

bool Window::set_vsync(int interval) {
  // vsync_ starts at -1, so the first request for 0 or more reaches the driver.
  if (interval == vsync_) return true;
  // Adaptive sync first where several blanks are not asked for: a late frame tears instead of
  // waiting a whole extra blank.
  if (interval == 1 && SDL_GL_SetSwapInterval(-1) == 0) {
    // Recorded as 1 although -1 was set, so the next request for 1 returns early.
    vsync_ = 1;
    return true;
  }
  if (SDL_GL_SetSwapInterval(interval) == 0) {
    vsync_ = interval;
    return true;
  }
  vsync_ = interval;
  return false;
}

void Window::set_fullscreen(bool on) {
  // The flag follows only a change that SDL accepted, so fullscreen() keeps the old answer after a
  // failure.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::set_size(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool Window::on_screen() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

int Window::refresh_rate() const {
  SDL_DisplayMode mode;
  // The window's own mode is asked first, then the current mode of the display it is on; SDL
  // reports a rate of 0 when it is unspecified.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 0;
}

bool Window::focused() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

}  // namespace bw
