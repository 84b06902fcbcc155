#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "platform/core/math.hpp"
#include "platform/input/key.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/joystick.hpp"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace bw {

class AdOverlay;
class Input;
class Window;
class World;

// The player's devices, read from SDL once a frame before the updates: mouse and touches press
// the interface through the UiSystem (the same dispatch the harness uses) and a drag outside it
// looks around; the keyboard (WASD and arrows) and a game controller's left stick move the
// on-screen joystick, or the movement axes straight when the scene has none; Escape and the
// controller's B are the device back key; F11 or Alt+Enter toggles fullscreen.
class InputDevices {
 public:
  explicit InputDevices(Window& window);
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  void poll(World& w, AdOverlay& overlay);
  bool quit_requested() const { return quit_; }
  // Counts the window's own events (shown, exposed, resized), after which a frame is drawn again.
  std::uint64_t window_events() const { return window_events_; }
  // When the player last pressed, moved or touched anything.
  std::chrono::steady_clock::time_point last_input() const { return last_input_; }

  static constexpr float look_per_pixel = 0.1f;  // "Mouse X" units per pixel dragged

 private:
  void handle(World& w, AdOverlay& overlay, const SDL_Event& e);
  void pointer_down(World& w, AdOverlay& overlay, int id, Vec2 p);
  void pointer_move(World& w, int id, Vec2 p);
  void pointer_up(World& w, int id, Vec2 p);
  void move_stick(World& w);
  Vec2 keyboard_direction(const Input* in) const;
  Vec2 controller_stick(int x_axis, int y_axis) const;
  void stick_steps(World& w, Vec2 pad);
  // While a rewarded video shows, a key that would press its close button closes it.
  bool close_video(World& w, AdOverlay& overlay, Key k);

  Window& window_;
  bool quit_ = false;
  std::uint64_t window_events_ = 0;
  std::chrono::steady_clock::time_point last_input_ = std::chrono::steady_clock::now();
  SDL_GameController* controller_ = nullptr;
  // Pointers dragging the view because their press hit no interface.
  std::map<int, Vec2> looking_;
  Ref<Joystick> driven_;  // the on-screen joystick the keys or the stick are holding
  Vec2 last_direction_{0, 0};
  std::set<int> held_keys_;       // scancodes down, from the events (pushed events included)
  std::optional<Key> stick_key_;  // the arrow the left stick is held towards
  double next_stick_step_ = 0;
};

}  // namespace bw
