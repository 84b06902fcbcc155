/*
 * Plays a timed hand-over when the player enters the trigger. Contact shows the first speech box
 * and starts one sequence, which swaps the objects behind a fade and then shows the second box.
 * The controller's selected mode-1 level decides which trail, if any, appears.
 */
#include "game/levels/MomTask.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void MomTask::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  kit::set_active(Dialoguebox, true);
  kit::set_active(Footpair, false);
  start_sequence(handover());
}

bw::Sequence MomTask::handover() {
  co_await bw::wait(0.7);
  levels::switch_off_volumes(object());
  // The fade comes on 0.7 + 1.5 = 2.2 s after contact and goes off 1 s later, at 3.2 s.
  co_await bw::wait(1.5);
  kit::set_active(ItemTopick, false);
  kit::set_active(Dialoguebox, true);
  kit::set_active(fadein, true);
  co_await bw::wait(1);
  kit::set_active(fadein, false);
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  // Without a controller the level is 0, which matches none of the cases below, so the scene still
  // plays but no onward trail appears.
  const int level = g != nullptr ? g->selectedLevel_Prefs_mode1 : 0;
  if (level == 5 || level == 6 || level == 8 || level == 10) kit::set_active(Footpair1, true);
  kit::set_active(Dialoguebox, false);
  kit::set_active(Handover_item, true);
  kit::set_active(Dialoguebox1, true);
  co_await bw::wait(2);
  kit::set_active(Dialoguebox1, false);
  // Reached about 5.2 s after contact, when the second box has closed. Level 4 is not among the
  // Footpair1 levels, so only one of the two trails is shown.
  if (level == 4) {
    kit::set_active(footPrintCook, true);
    kit::set_active(cookingItem1, true);
  }
}

void MomTask::describe(bw::TypeBuilder<MomTask>& t) {
  t.field<&MomTask::Dialoguebox>("Dialoguebox", "first speech box");
  t.field<&MomTask::Dialoguebox1>("Dialoguebox1", "second speech box");
  t.field<&MomTask::fadein>("fadein", "fade overlay");
  t.field<&MomTask::Footpair>("Footpair", "footprint trail leading here");
  t.field<&MomTask::Footpair1>("Footpair1", "trail to the next point (mode-1 levels 5, 6, 8, 10)");
  t.field<&MomTask::ItemTopick>("ItemTopick", "object taken here");
  t.field<&MomTask::Handover_item>("Handover_item", "object handed over");
  t.field<&MomTask::footPrintCook>("footPrintCook", "trail of the cooking step (mode-1 level 4)");
  t.field<&MomTask::cookingItem1>("cookingItem1", "item of the cooking step (mode-1 level 4)");
}

BW_REGISTER_TYPE(MomTask);

}  // namespace brightwood
