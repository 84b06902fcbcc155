#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/key.hpp"
#include "platform/scene/world.hpp"

namespace bw {

enum class TouchPhase { began, moved, stationary, ended };

struct Touch {
  int id = 0;
  Vec2 position{0, 0};  // screen pixels, origin top-left
  Vec2 delta{0, 0};     // movement this frame
  TouchPhase phase = TouchPhase::began;
};

// What the player's devices say this frame: named axes, keys, mouse buttons and touches.
//
// Timing: the device layer (the window, the on-screen controls, the harness) writes at any time
// before the frame's updates, which read; end_frame() then clears what lasts one frame (keys
// and buttons pressed or released this frame, axis deltas, ended touches). So a key pressed
// between two frames reads as pressed for exactly the next frame, whichever system polls the
// devices.
class Input final : public System {
 public:
  Input();
  // Axes: a value held until set again, plus deltas added this frame only (the look drag).
  // An axis nobody wrote reads 0.
  float get_axis(std::string_view name) const;
  void set_axis(std::string_view name, float value);
  void add_axis_delta(std::string_view name, float delta);

  bool key(Key k) const { return held_[index(k)]; }
  bool key_down(Key k) const { return down_[index(k)]; }
  bool key_up(Key k) const { return up_[index(k)]; }
  void press_key(Key k);
  void release_key(Key k);
  // Down and up within one frame: key_down() this frame, not held afterwards.
  void tap_key(Key k);
  // A held key's auto-repeat: key_down() again this frame (moving through menus).
  void repeat_key(Key k);
  // Something took this frame's press (the focused control): later readers do not see it.
  void consume_key(Key k);

  // Actions the player can put on keys of their choice ("move_forward", "bark"), each with one
  // key; read by key position, so the same place on every keyboard layout. The movement and
  // turning actions are the engine's own; a game defines the rest with its defaults.
  struct Binding {
    std::string action;
    Key key;
    Key default_key;
  };
  void define_action(std::string_view action, Key default_key);
  std::optional<Key> binding(std::string_view action) const;
  // Puts `action` on `k`; an action that had `k` takes the key `action` had (the two swap).
  // Returns the action that swapped, if any.
  std::optional<std::string> bind(std::string_view action, Key k);
  void reset_bindings();
  const std::vector<Binding>& bindings() const { return bindings_; }
  bool action(std::string_view a) const;
  bool action_down(std::string_view a) const;

  // Mouse: buttons 0 left, 1 right, 2 middle; position in screen pixels.
  bool mouse_button(int b) const;
  bool mouse_button_down(int b) const;
  bool mouse_button_up(int b) const;
  void press_mouse_button(int b);
  void release_mouse_button(int b);
  Vec2 mouse_position() const { return mouse_position_; }
  void set_mouse_position(Vec2 p) { mouse_position_ = p; }

  void touch_begin(int id, Vec2 position);
  void touch_move(int id, Vec2 position);
  void touch_end(int id);
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int id) const;

  // Whether the window has the player's attention: false while another window has the focus or
  // it is minimised. focus_lost() is true in the frame it went.
  bool window_focused() const { return window_focused_; }
  bool focus_lost() const { return focus_lost_; }
  void set_window_focused(bool focused);

  void end_frame(World&) override;

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t key_count = static_cast<std::size_t>(Key::count);

  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, float, std::less<>> deltas_;
  std::array<bool, key_count> held_{};
  std::array<bool, key_count> down_{};
  std::array<bool, key_count> up_{};
  std::array<bool, 3> mouse_held_{};
  std::array<bool, 3> mouse_down_{};
  std::array<bool, 3> mouse_up_{};
  Vec2 mouse_position_{0, 0};
  std::vector<Binding> bindings_;
  bool window_focused_ = true;
  bool focus_lost_ = false;
  std::vector<Touch> touches_;
};

}  // namespace bw
