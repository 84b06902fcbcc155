#pragma once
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

  // Keyboard typing goes to the focused input field.
  void focus(InputField* field);
  InputField* focused() const;
  void type_text(std::string_view chars);
  void backspace();
  // Ends editing of the focused field (Enter, or a press elsewhere) and clears the focus.
  void submit();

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
};

}  // namespace bw
