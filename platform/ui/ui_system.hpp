#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/tracked.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw {

// One drawn UI element, as the renderer needs it.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;           // canvas_rect() of the element
  float alpha = 1.0f;  // colour alpha times the canvas groups above it
};

// The UI of the world: its root canvases in drawing order, what is drawn, what a press hits,
// and the pointers (mouse and touches) held down on a target.
//
// Drawing order: canvases by sort_order (equal ones in the order they were enabled), and inside
// a canvas parents before children, children in sibling order; later is on top. A nested canvas
// with override_sorting is taken out of its tree and placed among the root canvases. A press goes to
// the topmost raycast target under it (an enabled Graphic with raycast_target, or a pointer
// target itself) whose canvas groups block raycasts; from there to the nearest pointer target on
// that object or above it, if it accepts the press. So an image over a button swallows presses,
// and a locked button swallows them too.
class UiSystem final : public System {
 public:
  // The window size in pixels. Unset (headless), every canvas is its reference resolution and a
  // screen point is a canvas point with y flipped.
  void set_screen_size(Vec2 pixels) { screen_size_ = pixels; }
  void clear_screen_size() { screen_size_.reset(); }
  const std::optional<Vec2>& screen_size() const { return screen_size_; }

  std::vector<Canvas*> canvases() const;
  std::vector<UiDrawItem> draw_list() const;

  // The pointer target a press at `canvas_point` (in the space of every canvas) would reach;
  // nullptr when nothing takes it.
  PointerTarget* hit_test(Vec2 canvas_point) const;
  PointerTarget* hit_test_screen(Vec2 screen_point) const;
  // Whether a press at the control's on-screen centre would reach it (shown, nothing over it).
  bool reaches(const PointerTarget& target) const;
  // The object a press at `screen_point` lands on (the topmost raycast target), whether or not
  // anything there takes the press; nullptr over empty screen.
  Object* hit_object_screen(Vec2 screen_point) const;
  // Press and release at one point; returns the target pressed, if any.
  PointerTarget* click(Vec2 canvas_point);
  PointerTarget* click_screen(Vec2 screen_point);

  // Pointer events from the window: id 0 is the mouse, touches have their own ids. A target
  // pressed keeps its pointer until it comes up, wherever it moves.
  void pointer_down(int id, Vec2 screen_point);
  void pointer_move(int id, Vec2 screen_point);
  void pointer_up(int id, Vec2 screen_point);
  // Mouse hover for the highlighted look of controls.
  void hover(Vec2 screen_point);
  PointerTarget* pressed_target(int id) const;
  // Told of each pointer let go over the target it pressed (a complete click from the window),
  // before the target acts on it: a recorder of the player's inputs listens here.
  void observe_clicks(std::function<void(PointerTarget&)> observer) { click_observer_ = std::move(observer); }

  // Keyboard typing goes to the focused input field.
  void focus(InputField* field);
  InputField* focused() const;
  void type_text(std::string_view chars);
  void backspace();
  // Ends editing of the focused field (Enter, or a press elsewhere) and clears the focus.
  void submit();

  // Keyboard and controller focus (ui_focus.cpp). The ring moves between the controls a press
  // would reach now (shown, interactable, not covered by another screen) that are navigable:
  // arrows spatially, Tab and Shift+Tab in reading order (rows top to bottom, each left to
  // right). Enter and Space press the focused one, Escape presses the topmost reachable cancel
  // control. Whether the ring shows follows the last device: a key or a controller shows it, a
  // mouse or a finger hides it. Keys it takes are consumed, so behaviours do not see them too.
  enum class Move { up, down, left, right, next, previous };
  std::vector<Selectable*> focusable() const;
  // The focused control, if it is still reachable; else the latest press that left a screen now
  // shown again (the ring comes back to the button that opened a closed dialog); else the one
  // marked focus_first, else the screen's first (a cancel control only where there is nothing
  // else).
  Selectable* focus_target() const;
  void set_focus_target(Selectable* s);
  // True when the ring moved, or a slider's value changed with left or right.
  bool move_focus(Move m);
  bool press_focused();
  // Presses the cancel control of the topmost screen; false when there is none.
  bool go_back();
  bool focus_ring_shown() const { return ring_shown_; }
  void show_focus_ring(bool shown) { ring_shown_ = shown; }
  // The mouse or a finger was used (a press, a move): the ring hides.
  void pointer_used();
  // Where the ring is drawn, in screen pixels (top-left, bottom-right); empty when hidden.
  std::optional<std::pair<Vec2, Vec2>> focus_ring() const;
  void input(World& w) override;

  // The player's text size: every label is drawn this many times its font size (wrapping in
  // its box), 1 to 2.
  float text_scale() const { return text_scale_; }
  void set_text_scale(float s) { text_scale_ = std::clamp(s, 1.0f, 2.0f); }
  // A control is waiting for the next key (a key setting): the focus takes no keys meanwhile.
  bool capturing_keys = false;

  void add_canvas(Canvas* c) { canvases_.add(c); }
  void remove_canvas(Canvas* c) { canvases_.remove(c); }
  void scene_loaded(World&) override;

 private:
  struct Hit {
    PointerTarget* target = nullptr;
    Canvas* canvas = nullptr;
    Object* object = nullptr;
  };
  struct Held {
    Ref<PointerTarget> target;
    Ref<Canvas> canvas;
  };
  Hit hit(const std::function<Vec2(const Canvas&)>& to_canvas) const;
  Hit hit_screen(Vec2 screen_point) const;
  Vec2 to_canvas(const Canvas& c, Vec2 screen_point) const;

  std::optional<Vec2> screen_size_;
  Tracked<Canvas> canvases_;
  std::map<int, Held> held_;
  Ref<Selectable> hovered_;
  Ref<InputField> focused_;
  std::function<void(PointerTarget&)> click_observer_;
  Ref<Selectable> focus_target_;
  std::vector<Ref<Selectable>> pressed_before_;  // presses that left their screen, latest last
  bool ring_shown_ = false;
  float text_scale_ = 1.0f;
  // Digits and backspace were typed last (the keypad): Enter belongs to the game then.
  bool typing_ = false;
};

}  // namespace bw
