/*
 * Prepares a level in two stages. Enabling the object switches on areas and adjusts the
 * controller's run triggers and hit counter; Start_Level() later spawns the actors, directly or
 * after the intro. Spawning in a race level also starts a delayed sequence that releases the
 * opponent and its countdown. The checks at the end report missing references that these steps
 * depend on, both on the model and on the controller.
 */
#include "game/levels/Level_Model.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/TimeScript_cat.hpp"
#include "game/levels/level_common.hpp"
#include "game/levels/level_describe.hpp"
#include "platform/core/assert.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

// LevelTaskHandler reaches the model through this reference to show the objective after the final
// parking spot.
void Level_Model::awake() { instance = this; }

// Nothing is spawned here; actors wait for Start_Level() or Spawn_Player(), by which time the
// areas have been requested.
void Level_Model::on_enable() {
  switch_on_areas();
  if (AllowRunlevel) Disable_runtrigger();
  if (HitCountLevel) Enable_countlevel();
}

void Level_Model::Start_Level() {
  if (isCutscene)
    start_sequence(intro());
  else
    Spawn_Player();
}

// The intro starts once the objective is closed and counts real time, so it plays on while the
// game is paused.
bw::Sequence Level_Model::intro() {
  while (levels::objective_shown()) co_await bw::next_frame();
  // The cutscene is on only for the length of the wait. With Cutscene_delay 5 it is switched off
  // after 5 real seconds and the actors are spawned directly afterwards.
  kit::set_active(Cutscene, true);
  co_await bw::wait_real(Cutscene_delay);
  kit::set_active(Cutscene, false);
  Spawn_Player();
}

void Level_Model::Spawn_Player() {
  spawn_actors(*this);
  // Started after the actors are requested, so the opponent's 2 s count from the spawn and, with
  // an intro, not from the start of the level.
  if (IsRaceLevel) start_sequence(opponent_start());
}

bw::Sequence Level_Model::opponent_start() {
  co_await bw::wait(2);
  // Loading refuses a race without its opponent or a countdown race without its timer.
  BW_ASSERT(Racing_Opponent, "a race level has its Racing_Opponent");
  BW_ASSERT(!IsCat_race || (Timer_script && Timer_script->get<TimeScript_cat>() != nullptr),
            "a countdown race has its TimeScript_cat on Timer_script");
  // The opponent's mover and the timer are enabled in the same step, so the race and its countdown
  // begin together. The null tests repeat the asserts' conditions, so a missing object is skipped
  // if execution gets past them.
  if (bw::SplineMover* m = Racing_Opponent.get()) m->set_enabled(true);
  if (IsCat_race && Timer_script)
    if (auto* timer = Timer_script->get<TimeScript_cat>()) timer->set_enabled(true);
}

// Each mode has its own list of texts, but both pass the one secObjID. In other modes the call
// does nothing.
void Level_Model::ShowSecondaryObjective() {
  if (levels::mode_active(2)) levels::show_next_secondary(*this, secObjective_mode2, secObjID);
  if (levels::mode_active(3)) levels::show_next_secondary(*this, secObjective_mode3, secObjID);
}

// Only the volumes of the two triggers are switched off here; the trigger objects are not
// deactivated by this method.
void Level_Model::Disable_runtrigger() {
  if (Gameplay_Script_Handler* g = controller(*this, "Disable_runtrigger")) {
    levels::switch_off_volumes(g->Run_trigger.get());
    levels::switch_off_volumes(g->Run_trigger2.get());
  }
}

void Level_Model::Enable_countlevel() {
  if (Gameplay_Script_Handler* g = controller(*this, "Enable_countlevel")) kit::set_active(g->Total_count_Object, true);
}

// Shows the whole Dogbuttons_anims object; choosing single buttons by name is left to
// show_dog_buttons() at the spawn.
void Level_Model::Enable_Jumping() {
  if (Gameplay_Script_Handler* g = controller(*this, "Enable_Jumping")) kit::set_active(g->Dogbuttons_anims, true);
}

void Level_Model::describe(bw::TypeBuilder<Level_Model>& t) {
  using L = Level_Model;
  levels::describe_areas(t);
  levels::describe_actors(t);
  t.field<&L::secObjective_mode2>("secObjective_mode2", "secondary objectives in the second mode, in order").shown_text();
  t.field<&L::secObjective_mode3>("secObjective_mode3", "secondary objectives in the third mode, in order");
  t.field<&L::isCutscene>("isCutscene", "an intro cutscene plays before the actors are spawned");
  t.field<&L::Cutscene_delay>("Cutscene_delay", "length of the intro, real seconds");
  t.field<&L::Cutscene>("Cutscene", "the intro cutscene");
  t.field<&L::AllowRunlevel>("AllowRunlevel", "switch off the controller's two run triggers");
  t.field<&L::HitCountLevel>("HitCountLevel", "show the controller's hit-count display");
  t.field<&L::IsRaceLevel>("IsRaceLevel", "Racing_Opponent sets off 2 s after the spawn");
  t.field<&L::IsCat_race>("IsCat_race", "the race has the countdown on Timer_script");
  t.field<&L::Racing_Opponent>("Racing_Opponent", "the race opponent's path mover (disabled until the race starts)");
  t.field<&L::Timer_script>("Timer_script", "object carrying the race countdown TimeScript_cat");
  t.handler<&L::Start_Level>("Start_Level");
  t.handler<&L::Spawn_Player>("Spawn_Player");
  t.handler<&L::ShowSecondaryObjective>("ShowSecondaryObjective").shown_text();
  t.handler<&L::Disable_runtrigger>("Disable_runtrigger");
  t.handler<&L::Enable_countlevel>("Enable_countlevel");
  t.handler<&L::Enable_Jumping>("Enable_Jumping");
  t.check([](const L& self, bw::CheckContext& c) {
    if (self.IsRaceLevel && !self.Racing_Opponent)
      c.error("Racing_Opponent", "IsRaceLevel needs Racing_Opponent, the opponent's SplineMover");
    // The timer is demanded whenever IsCat_race is set, even with IsRaceLevel off, although only
    // opponent_start() enables it. An object without the TimeScript_cat component counts as
    // missing.
    if (self.IsCat_race && (!self.Timer_script || self.Timer_script->get<TimeScript_cat>() == nullptr))
      c.error("Timer_script", "IsCat_race needs Timer_script, an object carrying TimeScript_cat");
  });
}

// Looks at the controller from this level's side: an object is required only if a flag of this
// model uses it. The two run triggers are tested separately, so a controller lacking both gets two
// errors, each naming the level's path. A new controller object driven by this model needs its
// test here.
void Level_Model::check_controller(const Gameplay_Script_Handler& g, const bw::Object& level, bw::CheckContext& c) const {
  const std::string who = "the Level_Model of '" + level.path() + "' has ";
  if (AllowRunlevel && !g.Run_trigger) c.error("Run_trigger", who + "AllowRunlevel, which switches off Run_trigger");
  if (AllowRunlevel && !g.Run_trigger2) c.error("Run_trigger2", who + "AllowRunlevel, which switches off Run_trigger2");
  if (HitCountLevel && !g.Total_count_Object)
    c.error("Total_count_Object", who + "HitCountLevel, which shows Total_count_Object");
  levels::check_dog_buttons(g, Dog_buttons, who, c);
}

BW_REGISTER_TYPE(Level_Model);

}  // namespace brightwood
