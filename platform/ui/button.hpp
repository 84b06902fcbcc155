#pragma once
#include "platform/scene/callbacks.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {

// A push button. Its handlers run in their bound order, each with its own bound argument.
class Button final : public Selectable {
 public:
  Callbacks on_click;

  // Runs the handlers when the button is interactable (see Selectable); true when it did.
  bool press();
  bool click() override { return press(); }

  static void describe(TypeBuilder<Button>& t);
};

}  // namespace bw
