#pragma once
#include "platform/scene/callbacks.hpp"
#include "platform/ui/selectable.hpp"

namespace bw {

// An on/off switch. onValueChanged runs with the new state each time set_is_on changes it.
class Toggle final : public Selectable {
 public:
  Callbacks on_value_changed;

  bool is_on() const { return is_on_; }
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on) { is_on_ = on; }
  // Flips it when interactable.
  bool click() override;

  static void describe(TypeBuilder<Toggle>& t);

 private:
  bool is_on_ = true;
};

}  // namespace bw
