#pragma once
#include "platform/ui/pointer_target.hpp"

namespace bw {

enum class VisualState { normal, highlighted, pressed, disabled };

}  // namespace bw

BW_ENUM_NAMES(bw::VisualState, "normal", "highlighted", "pressed", "disabled");

namespace bw {

// Base of the controls (button, slider, toggle, input field). A control reacts only while its
// object is active, the behaviour is enabled, it is interactable and no canvas group above it
// locks it; otherwise a press on it does nothing at all.
class Selectable : public PointerTarget {
 public:
  bool interactable = true;
  // Off for play-time buttons that have keys of their own: the focus ring skips them, so arrows
  // and Space keep steering and jumping.
  bool navigable = true;
  // The way back from its screen or dialog: Escape and a controller's B press it.
  bool cancel = false;
  // Where the ring starts when its screen opens (else the screen's first control).
  bool focus_first = false;

  bool is_interactable() const { return accepts_pointer(); }
  bool accepts_pointer() const override;
  // How the renderer shows it now.
  VisualState visual_state() const;
  void set_highlighted(bool h) { highlighted_ = h; }

  // A complete click as a pointer makes it, and the dispatch every press path shares (the
  // UiSystem, the harness): a button runs its handlers, a toggle flips, a field takes focus.
  // False when the control did nothing.
  virtual bool click() = 0;

  void pointer_down(Vec2) override { pressed_ = true; }
  void pointer_up(Vec2, bool over) override;
  void on_disable() override;

 protected:
  template <typename T>
  static void describe_selectable(TypeBuilder<T>& t) {
    t.template field<&Selectable::interactable>("interactable", "false greys the control out and ignores presses");
    t.template field<&Selectable::navigable>("navigable", "false leaves it out of keyboard and controller focus");
    t.template field<&Selectable::cancel>("cancel", "Escape and a controller's B press it (the way back from its screen)");
    t.template field<&Selectable::focus_first>("focus_first", "the keyboard and controller focus starts here on its screen");
  }

 private:
  bool pressed_ = false;
  bool highlighted_ = false;
};

}  // namespace bw
