/*
 * Reacts to the player's entry by stopping the body and hiding the marker, then picks one of two
 * timed sequences from the controller's mode-1 level number. Both sequences end by asking the
 * controller for the completion dialog.
 */
#include "game/levels/LevelCompletehandler.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void LevelCompletehandler::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  bw::Rigidbody* body = dynamic_cast<bw::Rigidbody*>(other.body);
  // The contact's body may be absent or of another kind; the search then goes from the touching
  // object up through its parents.
  if (body == nullptr) body = other.object->get_in_parent<bw::Rigidbody>();
  if (body != nullptr)
    body->set_kinematic(true);
  else
    bw::log_warning("'", object()->path(), "': finish zone: '", other.object->path(), "' has no physics body to stop");
  // Only the renderer is disabled: the object has to stay active for the sequence started below.
  if (auto* marker = object()->get<bw::MeshRenderer>()) marker->set_enabled(false);

  Gameplay_Script_Handler* g = controller(*this, "finish zone");
  // Without a controller the number is 0, which leads to the arrival.
  const int level_mode1 = g != nullptr ? g->selectedLevel_Prefs_mode1 : 0;
  // In level 1 a zone that is not final starts no sequence at all.
  if (level_mode1 != 1)
    start_sequence(arrival(level_mode1));
  else if (isfinal)
    start_sequence(ending());
}

bw::Sequence LevelCompletehandler::arrival(int level_mode1) {
  if (level_mode1 == 2) kit::set_active(Arrow, false);
  co_await bw::wait(2.5);
  // The effect comes on 2.5 s after the entry and the dialog is asked for at 4 s.
  if (bw::Object* effect = object()->child(0)) effect->set_active(true);
  if (Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get()) kit::set_active(g->gp_2, false);
  co_await bw::wait(1.5);
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(1);
}

bw::Sequence LevelCompletehandler::ending() {
  kit::set_active(controls, false);
  co_await bw::wait(1);
  kit::set_active(cutScene, true);
  // With the 1 s wait before the cutscene, the dialog comes 9 s after the entry.
  co_await bw::wait(8);
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(0);
}

void LevelCompletehandler::describe(bw::TypeBuilder<LevelCompletehandler>& t) {
  using L = LevelCompletehandler;
  t.field<&L::isfinal>("isfinal", "in level 1 of mode 1: this zone ends the level with the ending cutscene");
  t.field<&L::cutScene>("cutScene", "the ending cutscene");
  t.field<&L::controls>("controls", "the player's controls, hidden before the ending");
  t.field<&L::Arrow>("Arrow", "guide arrow hidden on arrival in level 2 of mode 1");
}

BW_REGISTER_TYPE(LevelCompletehandler);

}  // namespace brightwood
