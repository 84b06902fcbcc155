#include "game/levels/Objective.hpp"

#include "platform/scene/registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void Objective::describe(bw::TypeBuilder<Objective>& t) {
  t.field<&Objective::objectiveStatus>("objectiveStatus", "status picture of the row");
  t.field<&Objective::objectiveText>("objectiveText", "label that receives the task's text");
  t.field<&Objective::objectiveProgressFiller>("objectiveProgressFiller", "progress bar of the row");
  t.field<&Objective::objectiveProgressText>("objectiveProgressText", "progress label of the row");
}

}  // namespace brightwood
