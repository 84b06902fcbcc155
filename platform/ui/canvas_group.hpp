#pragma once
#include "platform/scene/registry.hpp"
#include "platform/ui/fwd.hpp"

namespace bw {

// Fades and locks a UI subtree: the alpha multiplies into every element below, and a group that
// is not interactable (or does not block raycasts) makes the whole subtree so. A disabled group
// has no effect; ignore_parent_groups stops the walk up at this group.
class CanvasGroup final : public Behaviour {
 public:
  bool interactable = true;
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;

  float alpha() const { return alpha_; }
  void set_alpha(float a);

  static void describe(TypeBuilder<CanvasGroup>& t);

 private:
  float alpha_ = 1.0f;
};

// The effect of every enabled group on `o` and its parents.
float group_alpha(const Object& o);
bool group_interactable(const Object& o);
bool group_blocks_raycasts(const Object& o);

}  // namespace bw
