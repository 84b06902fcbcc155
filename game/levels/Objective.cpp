/*
 * Writes a task's progress to its row as a label and a bar, both taken from one clamped count so
 * that they agree; a widget that is not set is skipped.
 */
#include "game/levels/Objective.hpp"

#include <algorithm>
#include <string>

#include "platform/scene/registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void Objective::show_progress(int done, int target) {
  // A target of 0 is met by the first hit, like a target of 1.
  const int of = std::max(target, 1);
  // Hits past the target stay at the full mark: 7 hits of 5 show "5/5" and a full bar.
  const int shown = std::clamp(done, 0, of);
  const std::string progress = std::to_string(shown) + "/" + std::to_string(of);
  if (bw::Text* t = objectiveProgressText.get()) t->set_text(progress);
  // The casts come before the division, since 2 / 5 in integers would be 0 instead of 0.4.
  if (bw::Image* fill = objectiveProgressFiller.get()) fill->set_fill_amount(static_cast<float>(shown) / static_cast<float>(of));
}

void Objective::describe(bw::TypeBuilder<Objective>& t) {
  t.field<&Objective::objectiveStatus>("objectiveStatus", "status picture of the row");
  t.field<&Objective::objectiveText>("objectiveText", "label that receives the task's text");
  t.field<&Objective::objectiveProgressFiller>("objectiveProgressFiller", "progress bar of the row");
  t.field<&Objective::objectiveProgressText>("objectiveProgressText", "progress label of the row");
}

BW_REGISTER_TYPE(Objective);

}  // namespace brightwood
