#include "game/levels/Objective.hpp"

#include "platform/scene/registry.hpp"

#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void Objective::describe(bw::TypeBuilder<Objective>& t) {
  t.field<&Objective::objectiveStatus>("objectiveStatus", "status picture of the row")
      .field<&Objective::objectiveText>("objectiveText", "receives the task's text")
      .field<&Objective::objectiveProgressFiller>("objectiveProgressFiller", "progress fill of the row")
      .field<&Objective::objectiveProgressText>("objectiveProgressText", "progress label of the row");
}

}  // namespace brightwood
