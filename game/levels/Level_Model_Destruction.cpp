/*
 * Runs a level whose goal is a list of tasks. Enabling it switches on the areas and announces the
 * tasks, so the rows of the objective panel are bound before play starts. Start_Level() then leads
 * to the spawn, through an intro that hides the interface and can be cut short by Skip(). During
 * play ExecuteTask() passes hits to the model's own tasks, and CheckLevelComplete() reports to the
 * controller once none is left open.
 */
#include "game/levels/Level_Model_Destruction.hpp"

#include "game/gameplay/EventManager.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"
#include "game/levels/level_describe.hpp"
#include "game/levels/level_fields.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/canvas_group.hpp"

namespace brightwood {

void Level_Model_Destruction::awake() {
  instance = this;
  skippable = this;
}

void Level_Model_Destruction::on_enable() {
  switch_on_areas();
  ShowTaskObjectives();
}

void Level_Model_Destruction::ShowTaskObjectives() {
  std::vector<Task_Model> list;
  for (Task_Model& task : Tasks) {
    // The text is written to the model's task before the copy is made, so both carry it.
    task.objectiveText = task_text(task.taskType);
    list.push_back(task);
  }
  EventManager::DoFireObjectiveInitializedEvent(list);
  // The panel binds its rows to the announced copies; keep them on the model's own tasks.
  for (std::size_t i = 0; i < list.size() && i < Tasks.size(); ++i) Tasks[i].objective = list[i].objective;
}

// Fades both controller canvases together. Only their alpha changes, so their objects are not
// deactivated; 0 hides them and 1 brings them back.
void Level_Model_Destruction::set_interface_alpha(float a) const {
  if (Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get()) {
    if (bw::CanvasGroup* c = g->Canvas.get()) c->set_alpha(a);
    if (bw::CanvasGroup* c = g->Canvas_CF.get()) c->set_alpha(a);
  }
}

void Level_Model_Destruction::Start_Level() {
  if (isCutscene)
    start_sequence(intro());
  else
    Spawn_Player();
}

bw::Sequence Level_Model_Destruction::intro() {
  while (levels::objective_shown()) co_await bw::next_frame();
  kit::set_active(Cutscene, true);
  set_interface_alpha(0);
  co_await bw::wait_real(Cutscene_delay);
  kit::set_active(Cutscene, false);
  kit::set_active(skip, false);
  // The interface must be restored on every way out of the intro, here and in Skip(), or the level
  // would be played with invisible canvases.
  set_interface_alpha(1);
  Spawn_Player();
}

void Level_Model_Destruction::Skip() {
  // The intro ends where it stands, so it never spawns a second time.
  stop_all_sequences();
  kit::set_active(Cutscene, false);
  set_interface_alpha(1);
  Spawn_Player();
}

void Level_Model_Destruction::Spawn_Player() {
  Gameplay_Script_Handler* g = controller(*this, "Spawn_Player");
  if (g == nullptr) return;
  // The task panel is shown even when DogLevel is off; without a controller neither panel nor dog
  // appears.
  kit::set_active(g->Tasks_Panel, true);
  if (DogLevel) {
    g->Dog_spawn();
    g->show_dog_buttons(Dog_buttons);
  }
}

void Level_Model_Destruction::ShowSecondaryObjective() { levels::show_next_secondary(*this, secObjective_mode2, secObjID); }

void Level_Model_Destruction::ExecuteTask(Task_Type type) {
  // Iterates by reference so that the hit lands on the stored task. The first match takes it even
  // if already completed, so of two tasks with the same type the second gets no hits. A type not
  // in the list is ignored.
  for (Task_Model& task : Tasks)
    if (task.taskType == type) {
      task.OnExecute();
      return;
    }
}

void Level_Model_Destruction::CheckLevelComplete() {
  // One open task is enough to stop: with three tasks and two done, nothing is reported. An empty
  // list passes straight through and counts as complete.
  for (const Task_Model& task : Tasks)
    if (!task.isCompleted) return;
  if (Gameplay_Script_Handler* g = controller(*this, "CheckLevelComplete")) g->level_complete_dailoug(2);
}

void Level_Model_Destruction::describe(bw::TypeBuilder<Level_Model_Destruction>& t) {
  using L = Level_Model_Destruction;
  levels::describe_areas(t);
  t.field<&L::secObjective_mode2>("secObjective_mode2", "secondary objectives shown by waypoints, in order").shown_text();
  t.field<&L::DogLevel>("DogLevel", "spawn the chosen dog");
  t.field<&L::Dog_buttons>("Dog_buttons", "the dog buttons shown with the dog, by name; the others stay hidden");
  t.field<&L::isCutscene>("isCutscene", "an intro cutscene plays before the dog is spawned");
  t.field<&L::Cutscene_delay>("Cutscene_delay", "length of the intro, real seconds");
  t.field<&L::Cutscene>("Cutscene", "the intro cutscene");
  t.field<&L::skip>("skip", "hidden when the intro ends (optional)");
  t.field<&L::Tasks>("Tasks", "the task list, in display order");
  t.handler<&L::Start_Level>("Start_Level");
  t.handler<&L::Spawn_Player>("Spawn_Player");
  t.handler<&L::ShowSecondaryObjective>("ShowSecondaryObjective").shown_text();
  t.handler<&L::Skip>("Skip");
  t.handler<&L::CheckLevelComplete>("CheckLevelComplete");
}

void Level_Model_Destruction::check_controller(const Gameplay_Script_Handler& g, const bw::Object& level,
                                               bw::CheckContext& c) const {
  // Only the dog buttons are checked, as they are matched by name against the controller.
  levels::check_dog_buttons(g, Dog_buttons, "the Level_Model_Destruction of '" + level.path() + "' has ", c);
}

BW_REGISTER_TYPE(Level_Model_Destruction);

}  // namespace brightwood
