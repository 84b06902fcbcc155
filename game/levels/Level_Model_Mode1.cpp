/*
 * Switches on the level's areas when enabled and, once Start_Level() is called, spawns the actors
 * either directly or after a timed cutscene.
 */
#include "game/levels/Level_Model_Mode1.hpp"

#include "game/levels/level_common.hpp"
#include "game/levels/level_describe.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Level_Model_Mode1::awake() { instance = this; }

void Level_Model_Mode1::on_enable() { switch_on_areas(); }

void Level_Model_Mode1::Start_Level() {
  if (isCutscene)
    start_sequence(intro());
  else
    Spawn_Player();
}

// Unlike the intros of the other level models, this one does not wait for an objective to close;
// the cutscene is switched on at once. The delay counts real seconds, and the spawn follows only
// after the cutscene is off.
bw::Sequence Level_Model_Mode1::intro() {
  kit::set_active(Cutscene, true);
  co_await bw::wait_real(Cutscene_delay);
  kit::set_active(Cutscene, false);
  Spawn_Player();
}

void Level_Model_Mode1::Spawn_Player() { spawn_actors(*this); }

void Level_Model_Mode1::describe(bw::TypeBuilder<Level_Model_Mode1>& t) {
  using L = Level_Model_Mode1;
  levels::describe_areas(t);
  levels::describe_actors(t);
  t.field<&L::isCutscene>("isCutscene", "an intro cutscene plays before the actors are spawned");
  t.field<&L::Cutscene_delay>("Cutscene_delay", "length of the intro, real seconds");
  t.field<&L::Cutscene>("Cutscene", "the intro cutscene");
  t.handler<&L::Start_Level>("Start_Level");
  t.handler<&L::Spawn_Player>("Spawn_Player");
  t.handler<&L::ShowSecondaryObjective>("ShowSecondaryObjective").shown_text();
}

BW_REGISTER_TYPE(Level_Model_Mode1);

}  // namespace brightwood
