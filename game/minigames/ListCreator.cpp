/*
 * Builds the on-screen objective list when the event manager announces the tasks. It listens only
 * while enabled; each announcement sizes the scrolled content, creates one row per task under the
 * spawn point and links the task to its row.
 */
#include "game/minigames/ListCreator.hpp"

#include "game/gameplay/EventManager.hpp"
#include "game/levels/Objective.hpp"
#include "game/levels/Task_Model.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void ListCreator::on_enable() {
  // The callback captures this, so on_disable must remove it before the object can go away.
  EventManager::onObjectiveInitialized.subscribe(this, [this](std::vector<Task_Model>& tasks) { ShowObjectives(tasks); });
}

void ListCreator::on_disable() { EventManager::onObjectiveInitialized.unsubscribe(this); }

void ListCreator::ShowObjectives(std::vector<Task_Model>& objectives) {
  numberOfItems = static_cast<int>(objectives.size());
  // Three rows at a row_height of 50 make the content 150 high. This happens even if the rows
  // cannot be built.
  if (content) content->size_delta = bw::Vec2(0, row_height * static_cast<float>(numberOfItems));
  bw::Object* spawn = SpawnPoint.get();
  if (spawn == nullptr || !item) {
    // An empty task list needs no rows, so a missing template is reported only when there was
    // something to show.
    if (!objectives.empty()) bw::log_warning(object()->path(), ": no row template or spawn point for the objective list");
    return;
  }
  const bw::Vec3 at = spawn->position();
  for (std::size_t k = 0; k < objectives.size(); ++k) {
    // Rows run downward from 0: at a row_height of 50, the third row (k = 2) sits at -100.
    const float y = -row_height * static_cast<float>(k);
    bw::Object* row = world()->instantiate(*item, spawn);
    // On a canvas the row's layout position places it (its object's position would move it again).
    if (auto* rect = row->get<bw::RectTransform>()) {
      rect->anchored_position.y = y;
    } else {
      row->set_local_position(bw::Vec3(at.x, y, at.z));
      row->set_local_rotation(spawn->rotation());
    }
    Task_Model& task = objectives[k];
    if (auto* objective = row->get<Objective>()) {
      if (objective->objectiveText) objective->objectiveText->set_text(task.objectiveText);
      // The tasks come by reference, so this link stays in the caller's list after the method
      // returns.
      task.objective = objective;
    } else {
      bw::log_warning(object()->path(), ": the row template carries no Objective");
    }
    // Called last, once the task has its row; a row without an Objective gets the call too, with
    // task.objective left as it was.
    task.SetUI();
  }
}

void ListCreator::describe(bw::TypeBuilder<ListCreator>& t) {
  t.field<&ListCreator::SpawnPoint>("SpawnPoint", "parent of the rows")
      .field<&ListCreator::item>("item", "row template with an Objective")
      .field<&ListCreator::content>("content", "scrolled content, sized to the rows")
      .field<&ListCreator::numberOfItems>("numberOfItems", "rows in the list, set from the task count");
}

BW_REGISTER_TYPE(ListCreator);

}  // namespace brightwood
