/*
 * Combines the settings of the enabled canvas groups that affect an object. One shared walk goes
 * from the object up through its parents and hands each group to a callback. The alpha query
 * multiplies along the whole walk, while the two yes/no queries stop at the first group that says
 * no.
 */
#include "platform/ui/canvas_group.hpp"

#include <algorithm>

namespace bw {
namespace {

// Calls f for each group that counts for `o`, nearest first; f returns false to stop.
template <typename F>
void for_each_group(const Object& o, F f) {
  for (const Object* p = &o; p != nullptr; p = p->parent()) {
    bool stop = false;
    for (const auto& b : p->behaviours()) {
      auto* g = dynamic_cast<const CanvasGroup*>(b.get());
      if (g == nullptr || !g->enabled()) continue;
      if (!f(*g)) return;
      // Only remembered here, so other groups on the same object still count before the walk ends.
      stop = stop || g->ignore_parent_groups;
    }
    if (stop) return;
  }
}

}  // namespace

// NaN fails the comparison and so becomes 0, which std::min or std::clamp would not guarantee.
void CanvasGroup::set_alpha(float a) { alpha_ = a >= 0.0f ? std::min(a, 1.0f) : 0.0f; }

float group_alpha(const Object& o) {
  float a = 1.0f;
  for_each_group(o, [&](const CanvasGroup& g) {
    // The type description binds alpha_ directly, not through set_alpha, so the range is applied
    // again here. Nested groups at 0.5 and 0.5 give 0.25.
    a *= std::clamp(g.alpha(), 0.0f, 1.0f);
    return true;
  });
  return a;
}

bool group_interactable(const Object& o) {
  bool ok = true;
  // The assignment's value is also the callback's result, so one locked group ends the walk and no
  // group higher up can unlock it.
  for_each_group(o, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool group_blocks_raycasts(const Object& o) {
  bool ok = true;
  for_each_group(o, [&](const CanvasGroup& g) { return ok = g.blocks_raycasts; });
  return ok;
}

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
  t.field<&CanvasGroup::alpha_>("alpha", "opacity multiplied into every element below, 0 to 1")
      .field<&CanvasGroup::interactable>("interactable", "false locks every control below")
      .field<&CanvasGroup::blocks_raycasts>("blocks_raycasts", "false lets presses pass through the whole subtree")
      .field<&CanvasGroup::ignore_parent_groups>("ignore_parent_groups", "groups above this one have no effect below it")
      .handler<&CanvasGroup::set_alpha>("set_alpha");
}

}  // namespace bw
