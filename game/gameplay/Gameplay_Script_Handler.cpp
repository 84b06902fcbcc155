/*
 * Runs one gameplay scene from its start to the panel of a win or loss. awake() switches on the
 * stored level of the active mode, and from then on update() polls the back key, the test switches
 * and the shared failure flag. Both endings meet at level_complete_or_fail_event, close a pause,
 * swap the canvases and leave sequences running that silence the world and slow its clock. A
 * ModeView lets one set of functions serve three modes, and the level number and progress pass
 * from one scene load to the next through the preferences.
 */
#include "game/gameplay/Gameplay_Script_Handler.hpp"

#include <algorithm>
#include <limits>

#include "game/audio/SoundManager_Script.hpp"
#include "game/gameplay/EventManager.hpp"
#include "game/gameplay/LevelEndHold.hpp"
#include "game/gameplay/level_door.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "game/state/stored.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/journal.hpp"
#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/call.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using kit::set_active;
using kit::sound;

namespace {

// Does nothing without a sound manager or without a listener on it, so callers need no check of
// their own.
void set_listener(bool on) {
  if (SoundManager_Script* s = sound())
    if (bw::AudioListener* l = s->listener()) l->set_enabled(on);
}

// What each level's model needs of the controller's objects, asked through its door.
void check_levels(const Gameplay_Script_Handler& g, bw::CheckContext& c) {
  // Looks two layers deep below each mode's parent: at the behaviours of a level object and at
  // those of its direct children. A door placed deeper is not found. The object handed to
  // check_controller() is the one that carries the door, which may be the part and not the level.
  for (const bw::Ref<bw::Object>* parent :
       {&g.totalLevels_Parent_mode1, &g.totalLevels_Parent_mode2, &g.totalLevels_Parent_mode3}) {
    // A mode without a parent object is skipped here and gets no complaint.
    if (!*parent) continue;
    for (const auto& level : (*parent)->children()) {
      // A model sits on the level's object or on one of its children (the destruction levels').
      for (const auto& b : level->behaviours())
        if (const auto* door = dynamic_cast<const LevelDoor*>(b.get())) door->check_controller(g, *level, c);
      for (const auto& part : level->children())
        for (const auto& b : part->behaviours())
          if (const auto* door = dynamic_cast<const LevelDoor*>(b.get())) door->check_controller(g, *part, c);
    }
  }
}

}  // namespace

// The caller must handle nullptr. Here `call` only completes the warning's text, which is built
// just when the controller is gone.
Gameplay_Script_Handler* controller(const bw::Behaviour& caller, std::string_view call) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  if (g == nullptr) bw::warn_unanswered(&caller, "Gameplay_Script_Handler.gsh." + std::string(call));
  return g;
}

// Bundles one mode's members by reference: writing to the view's selected, unlocked or levels
// changes the controller itself, even through a copy of the view. Passing a ModeView by value is
// therefore cheap and still updates the real fields. A number other than 1 or 2 gives the third
// mode.
Gameplay_Script_Handler::ModeView Gameplay_Script_Handler::mode(int number) {
  switch (number) {
    case 1:
      return {1, "modeone", totalLevels_Parent_mode1, totalLevels_mode1, selectedLevel_Prefs_mode1, unlockedLevel_Prefs_mode1};
    case 2:
      return {2, "modetwo", totalLevels_Parent_mode2, totalLevels_mode2, selectedLevel_Prefs_mode2, unlockedLevel_Prefs_mode2};
    default:
      return {3, "modethree", totalLevels_Parent_mode3, totalLevels_mode3, selectedLevel_Prefs_mode3, unlockedLevel_Prefs_mode3};
  }
}

// Each flag is asked by itself; nothing here makes the three exclude one another. Callers that
// loop over the modes act for each active one, while current_level() and next_button_pressed()
// settle on the first.
bool Gameplay_Script_Handler::mode_active(int number) {
  return number == 1 ? GameConstants::Mode1 : number == 2 ? GameConstants::Mode2 : GameConstants::Mode3;
}

// Changes the clock of the whole world, not of this object. The code here uses 1 for play and
// 0.001 for a pause or an ended level; at 0.001 a second of game time takes 1000 real seconds.
void Gameplay_Script_Handler::set_time_scale(double s) const { world()->time().time_scale = s; }

// Without an analytics facility the event is dropped silently, so no step of play depends on it.
void Gameplay_Script_Handler::design_event(const std::string& id) const {
  if (auto* a = world()->facility<bw::Analytics>()) a->design_event(id);
}

// gsh is set before start_mode() switches a level on, so controller() already answers whatever
// code runs at that moment.
void Gameplay_Script_Handler::awake() {
  gsh = this;
  for (int m = 1; m <= 3; ++m)
    if (mode_active(m)) start_mode(m);
  if (SoundManager_Script* s = sound()) {
    s->playMusic_Sound(s->gameplay_music());
    // The end of a level switches the listener off, so a new scene has to switch it on again.
    set_listener(true);
  }
  selectedDog = world()->facility<bw::Preferences>()->get_int(Keys::SelectedDog, 0);
  start_sequence(loadScreenDisplay());
}

// Fills the mode's list of levels, reads its stored numbers and switches the selected level on.
// The list must be built first, because the number of levels it yields is passed along with both
// reads of the preferences.
void Gameplay_Script_Handler::start_mode(int number) {
  ModeView m = mode(number);
  auto* prefs = world()->facility<bw::Preferences>();
  if (number == 1) set_active(City_Env, true);
  // Child 0 goes into the list as well, so that index n is level n. Leaving it out would shift
  // every level by one.
  m.levels.clear();
  if (bw::Object* parent = m.parent.get())
    for (std::size_t i = 0; i < parent->child_count(); ++i) m.levels.emplace_back(parent->child(i));
  // With 11 children there are 10 levels. An empty list would give -1, and the lower bound turns
  // that into 1.
  const int level_count = std::max(static_cast<int>(m.levels.size()) - 1, 1);  // child 0 is no level
  m.selected = stored::selected_level(*prefs, number, level_count);
  // The id joins the mode's word and the number: level 4 of the first mode sends
  // Level_Started_modeone_4.
  design_event(std::string("Level_Started_") + m.word + "_" + std::to_string(m.selected));
  m.unlocked = stored::unlock_value(*prefs, number, level_count);
  // The clock may still stand at 0.001 from the previous level's end, since next_level() loads the
  // scene without resetting it.
  set_time_scale(1);
  if (m.selected < static_cast<int>(m.levels.size())) activate_level(number, m.selected);
}

// Switches one level on and leaves the others as they are. It does not change the mode's selected
// number, which current_level() and the level's end go by.
void Gameplay_Script_Handler::activate_level(int number, int levelNumber) {
  const auto& levels = mode(number).levels;
  // Child 0 holds no level, and a bad stored number must not reach outside the list.
  if (levelNumber < 1 || levelNumber >= static_cast<int>(levels.size())) return;
  set_active(levels[static_cast<std::size_t>(levelNumber)], true);
}

void Gameplay_Script_Handler::loadNextLevel(int levelNumber) { activate_level(1, levelNumber); }
void Gameplay_Script_Handler::loadNextLevel_mode2(int levelNumber) { activate_level(2, levelNumber); }
void Gameplay_Script_Handler::loadNextLevel_mode3(int levelNumber) { activate_level(3, levelNumber); }

// Covers the start for two seconds, then decides about the opening cutscene. That plays only for
// level 1 of the first mode while the firstscene entry is missing or 0.
bw::Sequence Gameplay_Script_Handler::loadScreenDisplay() {
  set_active(loadingScreenObject, true);
  co_await bw::wait(2);
  set_active(loadingScreenObject, false);
  auto* prefs = world()->facility<bw::Preferences>();
  if (GameConstants::Mode1 && selectedLevel_Prefs_mode1 == 1 && prefs->get_int(Keys::firstscene, 0) == 0) {
    // The objective dialog may have been opened under the loading screen, so it is closed before
    // the cutscene begins.
    set_active(objective_dailoug, false);
    start_sequence(delayedCutscene1());
  }
}

// Polls everything that can end or halt play from outside a direct call. The test switches and the
// failure flag are cleared as they are handled, so each request acts once.
void Gameplay_Script_Handler::update() {
  // The second argument tells the statistics whether the objective dialog is really on screen:
  // active_in_hierarchy() also asks that its parents are on. Once the level has ended, stats_ is
  // no longer fed.
  if (!level_complete_or_fail_event) stats_.watch(*world(), objective_dailoug && objective_dailoug->active_in_hierarchy());
  // The back key opens the pause dialog and, from it, resumes.
  if (auto* input = world()->facility<bw::Input>(); input != nullptr && input->key_down(bw::Key::back)) {
    if (pause_shown())
      resume_game_play();
    else
      pause_game_play();
  }
  if (level_complete_test) {
    // Cleared first; left set, it would start another completion sequence on the next frame too.
    level_complete_test = false;
    level_complete_dailoug(1);
  }
  if (level_fail_test) {
    level_fail_test = false;
    level_fail_dailoug();
  }
  // A static flag that other code raises to report a loss without holding the controller. It is
  // cleared even when level_fail_dailoug() ignores the call because the level has already ended,
  // so a late report does not linger.
  if (LevelFailSource::isFailed) {
    if (Gameplay_Script_Handler* g = gsh.get()) g->level_fail_dailoug();
    LevelFailSource::isFailed = false;
  }
}

// Goes by the first active mode alone: if its selected number lies outside 1 to the last index,
// the answer is nullptr and later modes are not tried.
bw::Object* Gameplay_Script_Handler::current_level() const {
  // mode() hands out writable references and so is not const. This method only reads through them,
  // which keeps the cast harmless to a const caller.
  auto* self = const_cast<Gameplay_Script_Handler*>(this);
  for (int m = 1; m <= 3; ++m) {
    if (!mode_active(m)) continue;
    ModeView v = self->mode(m);
    if (v.selected >= 1 && v.selected < static_cast<int>(v.levels.size()))
      return v.levels[static_cast<std::size_t>(v.selected)].get();
    return nullptr;
  }
  return nullptr;
}

// The label is reached by position: child 1 of the dialog, then child 0 of that. Reordering those
// children in the scene sends the text elsewhere or nowhere; a missing link in the chain drops the
// text without a warning.
void Gameplay_Script_Handler::objective_text(std::string temp) {
  bw::Object* dialog = objective_dailoug.get();
  bw::Object* holder = dialog != nullptr ? dialog->child(1) : nullptr;
  bw::Object* label = holder != nullptr ? holder->child(0) : nullptr;
  if (label != nullptr)
    if (auto* t = label->get<bw::Text>()) t->set_text(std::move(temp));
}

// The text is set before the dialog opens, so the previous objective does not show first.
void Gameplay_Script_Handler::initializeObjective_Text(std::string text_obj) {
  objective_text(std::move(text_obj));
  set_active(objective_dailoug, true);
}

// Accepting the objective is what starts play: it brings the walking controls and the mother, and
// the button groups follow two seconds later.
void Gameplay_Script_Handler::Ok_dailoug_pressed() {
  loadThirdPersonControls();
  Mom_Spawn();
  kit::click();
  set_active(objective_dailoug, false);
  start_sequence(delayedButtonsOn(2));
}

bw::Sequence Gameplay_Script_Handler::delayedButtonsOn(float seconds) {
  co_await bw::wait(seconds);
  show_all_game_play_buttons();
  // Shown during a pause's first half second: the resume must keep them.
  if (paused_groups_saved_) gp_2_before_pause_ = gp_3_before_pause_ = true;
}

// Opens the banner even when its label is missing; only the text is lost then.
void Gameplay_Script_Handler::ShowSecondaryObjective(std::string obj) {
  bw::Object* banner = secObjective_dailoug.get();
  if (bw::Object* label = banner != nullptr ? banner->child(0) : nullptr)
    if (auto* t = label->get<bw::Text>()) t->set_text(std::move(obj));
  start_sequence(delayedBannerOff());
}

// The prepared texts belong to the first mode and are numbered from 0. In another mode, or with a
// number outside the list, the label keeps the text it had and the banner opens all the same.
void Gameplay_Script_Handler::openSecondaryObjective(int temp) {
  if (GameConstants::Mode1 && temp >= 0 && temp < static_cast<int>(secObjective.size())) {
    bw::Object* banner = secObjective_dailoug.get();
    if (bw::Object* label = banner != nullptr ? banner->child(0) : nullptr)
      if (auto* t = label->get<bw::Text>()) t->set_text(secObjective[static_cast<std::size_t>(temp)]);
  }
  start_sequence(delayedBannerOff());
}

// A newer banner only changes the text; each sequence still closes the banner at its own end.
bw::Sequence Gameplay_Script_Handler::delayedBannerOff() {
  kit::click();
  set_active(secObjective_dailoug, true);
  // Overlapping banners show the effect: one opened at 0 s and another at 5 s are both closed at 8
  // s by the first sequence, so the second has been up for 3 s. Its own sequence then runs to 13
  // s.
  co_await bw::wait(8);
  set_active(secObjective_dailoug, false);
  kit::click();
}

// Closes the banner early but does not stop the sequence that waits to close it, which still runs
// to its end and clicks once more.
void Gameplay_Script_Handler::Ok_dailoug_pressedSec() {
  kit::click();
  set_active(secObjective_dailoug, false);
}

// Goes through show_group(), so during a cutscene's hold this changes only what will show
// afterwards.
void Gameplay_Script_Handler::hide_all_game_play_buttons() {
  for (int i = 0; i < 3; ++i) show_group(i, false);
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
  for (int i = 0; i < 3; ++i) show_group(i, true);
}

// During a hold the answer is the remembered state, not the hidden object. A pause opened in a
// cutscene thus saves what the player is to get back, not three hidden groups. A missing group
// counts as not shown.
bool Gameplay_Script_Handler::group_shown(int i) const {
  if (button_holds_ > 0) return held_shown_[i];
  const bw::Object* g = (i == 0 ? gp_1 : i == 1 ? gp_2 : gp_3).get();
  return g != nullptr && g->active_self();
}

// The one place where the button groups are switched, which is how a hold can catch each change.
// `i` must be 0, 1 or 2, since it also indexes held_shown_.
void Gameplay_Script_Handler::show_group(int i, bool on) {
  if (button_holds_ > 0)
    held_shown_[i] = on;
  else
    set_active(i == 0 ? gp_1 : i == 1 ? gp_2 : gp_3, on);
}

// Only the first hold records and hides; a nested one just raises the count. Recording again would
// read back hidden groups.
void Gameplay_Script_Handler::hold_game_play_buttons() {
  if (button_holds_ == 0) {
    // The count must still be 0 for this and the next step: group_shown() then reads the real
    // objects and the hide reaches them. Raised earlier, the count would turn both into work on
    // held_shown_ alone and the buttons would stay on screen.
    for (int i = 0; i < 3; ++i) held_shown_[i] = group_shown(i);
    hide_all_game_play_buttons();
  }
  ++button_holds_;
}

// Two overlapping cutscenes take the count 1, 2, 1, 0, and the buttons return only at the 0.
void Gameplay_Script_Handler::release_game_play_buttons() {
  // A release without a hold is ignored, so the count cannot fall below zero.
  if (button_holds_ == 0) return;
  if (--button_holds_ > 0) return;
  // The count is 0 by now, so show_group() acts on the objects again and puts the remembered
  // states in force.
  for (int i = 0; i < 3; ++i) show_group(i, held_shown_[i]);
}

namespace {

// Steps the fade's alpha from `from` to `to` over `seconds` of real time: a fade runs on while
// the game is paused or a level end has frozen it, and always ends.
bw::Sequence fade_alpha(bw::Ref<bw::Object> fade, float from, float to, double seconds) {
  // Twelve steps mean 13 alpha values with 12 waits between them, so both ends are set exactly.
  // From 0 to 1 over 0.5 s, step 6 gives 0.5 and each wait lasts about 0.04 s.
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    // Fetched anew at each step, because the fade object can go away during a wait; the sequence
    // then simply ends.
    bw::Object* f = fade.get();
    if (f == nullptr) co_return;
    if (auto* g = f->get<bw::CanvasGroup>()) g->set_alpha(from + (to - from) * static_cast<float>(i) / steps);
    if (i < steps) co_await bw::wait_real(seconds / steps);
  }
}

}  // namespace

bw::Sequence Gameplay_Script_Handler::initFadeToBlack(float animSpeed) {
  // The caller's behaviour may outlive this controller or the other way round.
  bw::Ref<Gameplay_Script_Handler> self(this);
  // A copy of the reference, because after a wait the controller and its member may be gone. Code
  // past a co_await uses this copy or checks `self` first.
  bw::Ref<bw::Object> fade = fadeToBlack;
  // Two values have a meaning: 1 darkens the screen and then starts the second half, -1 clears it.
  // Another value does nothing. Called with 1, the whole takes about 4 s: 0.5 to darken, 1.5 held,
  // 2 to clear.
  if (animSpeed == 1.0f) {
    set_active(fadeToBlack, true);
    co_await fade_alpha(fade, 0, 1, 0.5);
    co_await bw::wait_real(1.5);
    // Started on the controller, so the clearing half does not end with the caller that began the
    // darkening.
    if (self) self->start_sequence(self->initFadeToBlack(-1));
  } else if (animSpeed == -1.0f) {
    if (bw::Object* f = fade.get())
      if (auto* a = f->get<bw::Animator>()) a->set_bool("fadeToBlack", true);
    co_await fade_alpha(fade, 1, 0, 2);
    // Switched off at the end so that an invisible full-screen object is not left active.
    set_active(fade, false);
  }
}

void Gameplay_Script_Handler::fade_to_black() { start_sequence(initFadeToBlack(1)); }

// The dialog's own active state is the record of whether the pause is open; update() uses it to
// choose between pausing and resuming.
bool Gameplay_Script_Handler::pause_shown() const {
  const bw::Object* p = pause_dailoug.get();
  return p != nullptr && p->active_self();
}

// The revive offer holds the game and has its own two ways out: a resume from a pause over it
// would set the game going with the offer still up.
bool Gameplay_Script_Handler::can_pause() const {
  const bw::Object* revive = Revive_panel.get();
  return revive == nullptr || !revive->active_in_hierarchy();
}

// Opens the dialog at once but slows the clock half a second later through delayedPause(). The
// states of the groups are saved before the hide, which would otherwise be all there is to save.
void Gameplay_Script_Handler::pause_game_play() {
  if (!can_pause()) return;
  if (SoundManager_Script* s = sound()) {
    s->buttonClickSound();
    s->gp_Sound_Stop();
  }
  // A second pause (the back key while paused) must not forget what the first one hid.
  if (!paused_groups_saved_) {
    paused_groups_saved_ = true;
    gp_2_before_pause_ = group_shown(1);
    gp_3_before_pause_ = group_shown(2);
  }
  hide_all_game_play_buttons();
  // Hands over the current request number. If it is 4 and a resume or a level end raises it to 5
  // within the half second, the sequence finds 4 and 5 unequal and leaves the clock alone.
  start_sequence(delayedPause(pause_requests_));
  set_active(pause_dailoug, true);
}

bw::Sequence Gameplay_Script_Handler::delayedPause(unsigned request) {
  co_await bw::wait(0.5);
  // A resume pressed within the half second called this pause off.
  if (request == pause_requests_) set_time_scale(0.001);
}

// Also cancels a pause that has not yet slowed the clock. The groups go through show_group(), so
// resuming inside a cutscene leaves them hidden until the hold ends.
void Gameplay_Script_Handler::resume_game_play() {
  if (SoundManager_Script* s = sound()) {
    s->buttonClickSound();
    s->gp_Sound_Resume();
  }
  ++pause_requests_;
  // The first group holds the pause button and comes back in any case; the other two return only
  // to their saved state.
  show_group(0, true);
  // The on-screen controls come back as they were: without them a touch player could not move on.
  if (paused_groups_saved_) {
    show_group(1, gp_2_before_pause_);
    show_group(2, gp_3_before_pause_);
    // Cleared so that the next pause saves afresh instead of reusing these states.
    paused_groups_saved_ = false;
  }
  set_time_scale(1);
  set_active(pause_dailoug, false);
}

// The stored level number is not touched, so the reloaded scene starts the same level. The clock
// is set back first, as a pause or an ended level may have left it at 0.001.
void Gameplay_Script_Handler::restart_game_play() {
  kit::click();
  set_time_scale(1);
  world()->reload_scene();
}

void Gameplay_Script_Handler::home() {
  kit::click();
  set_time_scale(1);
  world()->load_scene(scenes::menu);
}

// Only starts the wait; the level is still running when this returns, and a loss before the delay
// is over wins. With several requests pending, the first to get through completes the level and
// the others stop at the flag.
void Gameplay_Script_Handler::level_complete_dailoug(float delay) {
  for (int m = 1; m <= 3; ++m)
    if (mode_active(m)) start_sequence(wait_for_delay(m, delay));
}

// With a delay of 1 s and an ending scene that plays 4 s beyond it, the panel comes after about
// 6.5 s: 1 + 4 + 1.5.
bw::Sequence Gameplay_Script_Handler::wait_for_delay(int number, float delay) {
  co_await bw::wait(delay);
  // An ending scene still playing finishes first, and its last line gets a moment on screen;
  // the cap keeps a scene that never ends from holding the panel back for good.
  bool held = false;
  // The flag is part of the condition so that a level ended by other means stops this wait at
  // once.
  for (double waited = 0; !level_complete_or_fail_event && ending_scene_playing() && waited < 30;
       waited += world()->time().delta) {
    held = true;
    co_await bw::next_frame();
  }
  if (held) co_await bw::wait(1.5);
  // Asked again after the last wait, because a loss or another completion may have come in
  // meanwhile. Without it the level would end twice.
  if (level_complete_or_fail_event) co_return;
  complete_level(mode(number));
}

// One scene that still holds is enough. Without a current level there is nothing to wait for.
bool Gameplay_Script_Handler::ending_scene_playing() const {
  const bw::Object* level = current_level();
  if (level == nullptr) return false;
  for (const LevelEndHold* scene : level->get_all_in_children<LevelEndHold>())
    if (scene->holds_level_end()) return true;
  return false;
}

// Callers must have checked the flag. It is set first, so that whatever the following steps set
// off already finds the level ended.
void Gameplay_Script_Handler::complete_level(ModeView m) {
  level_complete_or_fail_event = true;
  design_event(std::string("Level_Completed_") + m.word + "_" + std::to_string(m.selected));
  bw::journal("level", "completed mode " + std::to_string(m.number) + " level " + std::to_string(m.selected));
  bw::journal("level-stats", stats_.line(*world(), m.number, m.selected, true));

  auto* prefs = world()->facility<bw::Preferences>();
  const int level_count = std::max(static_cast<int>(m.levels.size()) - 1, 1);
  // Progress is judged by the stored numbers, read again here, not by the copies taken at the
  // start.
  const int stored_selected = stored::selected_level(*prefs, m.number, level_count);
  const int stored_unlock = stored::unlock_value(*prefs, m.number, level_count);
  // Only finishing the newest open level opens another. With 5 stored as both selected and
  // unlocked, 6 is written; replaying level 3 changes nothing.
  if (stored_selected == stored_unlock) {
    prefs->set_int(Keys::unlockLevel_mode(m.number), stored_unlock + 1);
    m.unlocked = stored_unlock + 1;
  }
  announce_completion(m.number, m.selected);

  if (auto* d = world()->facility<bw::Device>()) d->vibrate();
  if (SoundManager_Script* s = sound()) {
    s->gp_Sound_Stop();
    // The clip must be started before listenerOffAfterLevelEndClip() below; that sequence takes a
    // channel that is not playing as a clip already finished.
    s->levelFail_Or_CompleteSound(s->levelComplete);
  }
  close_pause_for_level_end();
  // The list is positional: entries 0 and 1 are switched off and entry 2 on. The size checks let a
  // shorter list pass.
  for (std::size_t i = 0; i < _canvasList.size() && i < 2; ++i) set_active(_canvasList[i], false);
  if (_canvasList.size() > 2) set_active(_canvasList[2], true);
  set_active(rate_us_dialoug, false);
  set_active(level_complete, true);
  start_sequence(listenerOffAfterLevelEndClip());
  // The level's object goes off only after its result is recorded. The sequences started here run
  // on the controller, so they do not depend on it.
  if (m.selected >= 1 && m.selected < static_cast<int>(m.levels.size()))
    set_active(m.levels[static_cast<std::size_t>(m.selected)], false);
  start_sequence(delayedFreeze());
}

// Whoever listens hears of the completed level: the coin bank pays a first-mode level's reward
// into the stored balance, and the panel says how much.
void Gameplay_Script_Handler::announce_completion(int mode, int level) {
  // The record is both question and answer: it goes out with mode, level and earned coins, and is
  // read back after the listeners ran. The reward line is left as it was unless `paid` is set, and
  // is hidden for a payment of 0.
  LevelCompleted done{.mode = mode, .level = level, .earned = earned_coins};
  if (EventManager::onLevelCompleted.empty()) bw::warn_unanswered(this, "EventManager.onLevelCompleted");
  EventManager::onLevelCompleted.fire(done);
  if (!done.paid) return;
  if (bw::Text* t = levelReward_text.get()) {
    t->set_message("+{coins} coins", {{"coins", std::to_string(done.coins)}});
    t->object()->set_active(done.coins > 0);
  }
}

void Gameplay_Script_Handler::level_fail_dailoug() {
  // The first ending counts: a loss after a win, or a second loss, is dropped here.
  if (level_complete_or_fail_event) return;
  for (int m = 1; m <= 3; ++m)
    if (mode_active(m)) fail_level(mode(m));
}

// Mirrors complete_level() but writes no preferences and announces nothing: a loss opens no level
// and pays no coins. The stored level stays selected, so a restart plays it again.
void Gameplay_Script_Handler::fail_level(ModeView m) {
  design_event(std::string("Level_Failed_") + m.word + "_" + std::to_string(m.selected));
  bw::journal("level", "failed mode " + std::to_string(m.number) + " level " + std::to_string(m.selected));
  bw::journal("level-stats", stats_.line(*world(), m.number, m.selected, false));
  level_complete_or_fail_event = true;
  if (SoundManager_Script* s = sound()) {
    s->gp_Sound_Stop();
    s->levelFail_Or_CompleteSound(s->levelFail);
  }
  if (auto* d = world()->facility<bw::Device>()) d->vibrate();
  close_pause_for_level_end();
  for (std::size_t i = 0; i < _canvasList.size() && i < 2; ++i) set_active(_canvasList[i], false);
  if (_canvasList.size() > 2) set_active(_canvasList[2], true);
  set_active(level_fail, true);
  if (m.selected >= 1 && m.selected < static_cast<int>(m.levels.size()))
    set_active(m.levels[static_cast<std::size_t>(m.selected)], false);
  start_sequence(listenerOffAfterLevelEndClip());
  start_sequence(delayedFreeze());
}

// A level that ends while paused (caught in the pause's first half second) shows its panel, not
// the pause dialog over it; a pause still waiting to freeze the game is called off.
void Gameplay_Script_Handler::close_pause_for_level_end() {
  // Makes a waiting delayedPause() see a different number. The saved group states are dropped too,
  // since a later resume must not bring the controls back over the panel.
  ++pause_requests_;
  paused_groups_saved_ = false;
  set_active(pause_dailoug, false);
}

// The world falls silent once the level-end clip has been heard (switching it off at once would
// silence the clip it was just asked to play); the panel's quiet music follows.
bw::Sequence Gameplay_Script_Handler::listenerOffAfterLevelEndClip() {
  // Asks once per frame and looks the manager up each time, because it may be gone after a wait. A
  // missing manager, a missing channel or a finished clip all end the loop.
  for (;;) {
    SoundManager_Script* s = sound();
    bw::AudioSource* end = s != nullptr ? s->channel(SoundManager_Script::level_end_channel) : nullptr;
    if (end == nullptr || !end->is_playing()) break;
    co_await bw::next_frame();
  }
  set_listener(false);
  if (SoundManager_Script* s = sound()) s->panel_music();
}

// Started last by both endings. The clock stays slowed until restart_game_play(), home() or the
// next scene's start_mode() sets it back to 1.
bw::Sequence Gameplay_Script_Handler::delayedFreeze() {
  co_await bw::wait(1);
  set_time_scale(0.001);
}

// The level-end clip may still be playing, so it is stopped before the scene changes. If several
// modes are active, the lowest number decides.
void Gameplay_Script_Handler::next_button_pressed() {
  kit::click();
  if (SoundManager_Script* s = sound()) s->Stop_levelFail_Or_CompleteSound();
  // The first and second modes advance within themselves by the third mode's rule.
  next_level(mode(GameConstants::Mode1 ? 1 : GameConstants::Mode2 ? 2 : 3));
}

// Moves the stored selection on by one and reloads the gameplay scene, whose start_mode() picks
// the number up. After the last level the selection stays and the menu opens.
void Gameplay_Script_Handler::next_level(ModeView m) {
  auto* prefs = world()->facility<bw::Preferences>();
  const std::string key = Keys::Selected_level_mode(m.number);
  // Counted from the parent's children, child 0 included. With 11 children, level 9 advances to
  // 10, while level 10 fails the test below and leads to the menu. Without a parent the count is 0
  // and the menu follows directly.
  const int level_children = m.parent ? static_cast<int>(m.parent->child_count()) : 0;
  const int selected = stored::selected_level(*prefs, m.number, std::max(level_children - 1, 1));
  if (selected < level_children - 1) {
    prefs->set_int(key, selected + 1);
    world()->load_scene(scenes::gameplay);
    return;
  }
  // Only the third mode's level selection is opened on the way back.
  if (m.number == 3) prefs->set_string(Keys::Coming_GP, Keys::Coming_GP_yes);
  world()->load_scene(scenes::menu);
}

// Leaves two entries in the preferences before loading the menu; they have to be written first,
// because this scene ends with the load.
void Gameplay_Script_Handler::Direct_Mode2() {
  kit::click();
  if (SoundManager_Script* s = sound()) s->Stop_levelFail_Or_CompleteSound();
  auto* prefs = world()->facility<bw::Preferences>();
  prefs->set_int(Keys::Direct_mode2, 1);
  prefs->set_string(Keys::Coming_GP, Keys::Coming_GP_yes);
  world()->load_scene(scenes::menu);
}

// Swaps the rate dialog for the level-complete panel, the same state complete_level() sets up.
void Gameplay_Script_Handler::not_now_rate() {
  kit::click();
  set_active(rate_us_dialoug, false);
  set_active(level_complete, true);
}

// The event reports the press, not the page: it is sent even when there is no device facility or
// no address to open.
void Gameplay_Script_Handler::rateUSButton() {
  kit::click();
  design_event("Rated_from_Gameplay");
  if (auto* d = world()->facility<bw::Device>(); d != nullptr && !storePage_URL.empty()) d->open_url(storePage_URL);
}

// Ties the members to the names scene data refers to. The strings are that link, so renaming one
// cuts off data that uses the old name, while a C++ member can be renamed if its string stays.
// Misspelt names have to remain as they are for the same reason.
void Gameplay_Script_Handler::describe(bw::TypeBuilder<Gameplay_Script_Handler>& t) {
  using G = Gameplay_Script_Handler;
  t.field<&G::totalLevels_Parent_mode1>("totalLevels_Parent_mode1",
                                        "level parent of the first mode: child n is level n, child 0 no level");
  t.field<&G::totalLevels_Parent_mode2>("totalLevels_Parent_mode2", "level parent of the second mode");
  t.field<&G::totalLevels_Parent_mode3>("totalLevels_Parent_mode3", "level parent of the third mode");
  t.field<&G::City_Env>("City_Env", "city environment, switched on in the first mode");
  t.field<&G::loadingScreenObject>("loadingScreenObject", "loading screen shown for the first 2 seconds");
  t.field<&G::level_complete_test>("level_complete_test", "test switch: completes the level on the next frame");
  t.field<&G::level_fail_test>("level_fail_test", "test switch: fails the level on the next frame");
  t.field<&G::Market>("Market", "market area");
  t.field<&G::Hospital>("Hospital", "hospital area");
  t.field<&G::House>("House", "house area");
  t.field<&G::Petshop>("Petshop", "pet shop area");
  t.field<&G::Park>("Park", "park area, also used by the opening cutscene");
  t.field<&G::Traffic>("Traffic", "traffic area");
  t.field<&G::Tasks_Panel>("Tasks_Panel", "task list panel of the destruction levels");
  t.field<&G::Canvas>("Canvas", "play-time interface group faded out during intros");
  t.field<&G::Canvas_CF>("Canvas_CF", "second interface group faded with it");
  t.field<&G::Dogbuttons_anims>("Dogbuttons_anims", "the dog's action buttons");
  t.field<&G::Run_trigger>("Run_trigger", "first run trigger");
  t.field<&G::Run_trigger2>("Run_trigger2", "second run trigger");
  t.field<&G::Total_count_Object>("Total_count_Object", "hit-count display");
  t.field<&G::imageParent>("imageParent", "frame of the parking progress ring");
  t.field<&G::imageFiller>("imageFiller", "fill of the parking progress ring");
  t.field<&G::Total_Coins>("Total_Coins", "coin total label of the destruction levels");
  t.field<&G::Level_Coins>("Level_Coins", "coin label of the level");
  t.field<&G::Revive_panel>("Revive_panel", "revive offer");
  t.field<&G::option>("option", "homework screen's count of right answers");
  t.field<&G::objective_dailoug>("objective_dailoug", "objective dialog; child 1 holds the text label as its child 0");
  t.field<&G::secObjective_dailoug>("secObjective_dailoug", "secondary-objective banner; child 0 carries the text label");
  // shown_text() stands on the entries whose strings end up in a label: this list and the three
  // handlers that take an objective's text.
  t.field<&G::secObjective>("secObjective", "secondary objective texts of the first mode, by number").shown_text();
  t.field<&G::gp_1>("gp_1", "first gameplay button group (pause)");
  t.field<&G::gp_2>("gp_2", "second gameplay button group");
  t.field<&G::gp_3>("gp_3", "third gameplay button group (all on-screen controls)");
  t.field<&G::pause_dailoug>("pause_dailoug", "pause dialog");
  t.field<&G::level_complete>("level_complete", "level-complete panel");
  t.field<&G::level_fail>("level_fail", "level-failed panel");
  t.field<&G::rate_us_dialoug>("rate_us_dialoug", "rate dialog");
  t.field<&G::_canvasList>("_canvasList", "the two play-time canvases, then the level-end canvas");
  t.field<&G::fadeToBlack>("fadeToBlack", "full-screen fade with the animation bool \"fadeToBlack\"");
  t.field<&G::storePage_URL>("storePage_URL", "the game's store page, opened by the rate button");
  t.field<&G::levelReward_text>("levelReward_text",
                                "level-complete panel's coin line: the coins the level pays, shown when above 0");
  t.field<&G::thirdPersonPlayer_father>("thirdPersonPlayer_father", "the father");
  t.field<&G::thirdPersonPlayer_Mother>("thirdPersonPlayer_Mother", "the mother");
  t.field<&G::thirdPersonPlayer_Son>("thirdPersonPlayer_Son", "the son");
  t.field<&G::thirdPersonPlayerCam>("thirdPersonPlayerCam", "follow camera of the walking characters");
  t.field<&G::thirdPersonControl>("thirdPersonControl", "on-screen controls for walking");
  t.field<&G::playerCar>("playerCar", "the player's car; its child 5 is switched off when it is driven");
  t.field<&G::vehicleControls>("vehicleControls", "on-screen controls for driving");
  t.field<&G::vehicleCam>("vehicleCam", "driving camera");
  t.field<&G::TP_Dog_control>("TP_Dog_control", "the dog characters, one per selectable dog");
  t.field<&G::Dog_cam>("Dog_cam", "the dog's camera");
  t.field<&G::Bark_Audiosource>("Bark_Audiosource", "template holding the bark sound (optional)");
  t.field<&G::Slogan_panel>("Slogan_panel", "container of the praise banners");
  t.field<&G::Hurt_panel>("Hurt_panel", "container of the hurt banners");
  t.field<&G::Slogans>("Slogans", "praise banner template");
  t.field<&G::Hurt_Slogan>("Hurt_Slogan", "hurt banner template");
  t.field<&G::Total_count_collisons>("Total_count_collisons", "collision line of the destruction levels");
  t.field<&G::Main_Total_count_collisons>("Main_Total_count_collisons", "points total label");
  t.field<&G::Hit_count_Object>("Hit_count_Object", "collision counter panel");
  t.field<&G::Skip_canvas>("Skip_canvas", "skip button of the destruction intros");
  t.field<&G::Son_withfather>("Son_withfather", "the son beside his father after the opening cutscene");
  t.field<&G::playerCarEnter>("playerCarEnter", "car-entering zone hidden after the opening");
  t.field<&G::cameracutscene1>("cameracutscene1", "second camera of the opening cutscene");
  t.field<&G::cameracutscene1_2>("cameracutscene1_2", "first camera of the opening cutscene");
  t.field<&G::Cutscene2>("Cutscene2", "cutscene of delayedCutscene2");
  t.field<&G::cutscene5>("cutscene5", "cutscene of delayedCutscene5");
  t.field<&G::cutscene6>("cutscene6", "cutscene of delayedCutscene4");
  t.field<&G::cutscene8>("cutscene8", "cutscene of delayedCutscene_level8");
  t.field<&G::Cutscene10>("Cutscene10", "cutscene of delayedCutscene_level10");
  t.field<&G::training>("training", "the dog training scene");
  t.field<&G::Camera_main>("Camera_main", "main camera");
  t.handler<&G::Ok_dailoug_pressed>("Ok_dailoug_pressed");
  t.handler<&G::Ok_dailoug_pressedSec>("Ok_dailoug_pressedSec");
  t.handler<&G::pause_game_play>("pause_game_play");
  t.handler<&G::resume_game_play>("resume_game_play");
  t.handler<&G::restart_game_play>("restart_game_play");
  t.handler<&G::home>("home");
  t.handler<&G::next_button_pressed>("next_button_pressed");
  t.handler<&G::Direct_Mode2>("Direct_Mode2");
  t.handler<&G::not_now_rate>("not_now_rate");
  t.handler<&G::rateUSButton>("rateUSButton");
  t.handler<&G::initializeObjective_Text>("initializeObjective_Text").shown_text();
  t.handler<&G::objective_text>("objective_text").shown_text();
  t.handler<&G::ShowSecondaryObjective>("ShowSecondaryObjective").shown_text();
  t.handler<&G::openSecondaryObjective>("openSecondaryObjective");
  t.handler<&G::hide_all_game_play_buttons>("hide_all_game_play_buttons");
  t.handler<&G::show_all_game_play_buttons>("show_all_game_play_buttons");
  t.handler<&G::level_complete_dailoug>("level_complete_dailoug");
  t.handler<&G::level_fail_dailoug>("level_fail_dailoug");
  t.handler<&G::Dad_spawn>("Dad_spawn");
  t.handler<&G::Mom_Spawn>("Mom_Spawn");
  t.handler<&G::Son_spawn>("Son_spawn");
  t.handler<&G::Boy_Activation>("Boy_Activation");
  t.handler<&G::Dog_spawn>("Dog_spawn");
  t.handler<&G::Car_spawn>("Car_spawn");
  t.handler<&G::Car_Parked>("Car_Parked");
  t.handler<&G::loadCarControls>("loadCarControls");
  t.handler<&G::loadThirdPersonControls>("loadThirdPersonControls");
  t.handler<&G::hide_third_person_control>("hide_third_person_control");
  t.handler<&G::hideAllControls>("hideAllControls");
  t.handler<&G::showAllControls>("showAllControls");
  t.handler<&G::enableLevelCompleteTrigger>("enableLevelCompleteTrigger");
  t.handler<&G::taskHandler>("taskHandler");
  t.handler<&G::Show_Slogn>("Show_Slogn");
  t.handler<&G::Show_Hurt_Slogan>("Show_Hurt_Slogan");
  t.handler<&G::Skip_button>("Skip_button");
  t.handler<&G::DogBark>("DogBark");
  t.handler<&G::DogJump>("DogJump");
  t.handler<&G::Laydown>("Laydown");
  t.handler<&G::Attack>("Attack");
  t.handler<&G::Attack2>("Attack2");
  t.handler<&G::jump_button>("jump_button");
  // The start-up sequences, for level data to start.
  t.handler<&G::run<&G::delayedCutscene1>>("delayedCutscene1");
  // A handler cannot be a coroutine's own address here, so run<> wraps each sequence and starts it
  // on the controller. Only sequences without parameters fit its template.
  t.handler<&G::run<&G::delayedCutscene2>>("delayedCutscene2");
  t.handler<&G::run<&G::delayedCutscene4>>("delayedCutscene4");
  t.handler<&G::run<&G::delayedCutscene5>>("delayedCutscene5");
  t.handler<&G::run<&G::delayedCutscene9>>("delayedCutscene9");
  t.handler<&G::run<&G::delayedCutscene_level8>>("delayedCutscene_level8");
  t.handler<&G::run<&G::delayedCutscene_level10>>("delayedCutscene_level10");
  t.handler<&G::run<&G::Dog_training>>("Dog_training");
  // Hooks the walk over all levels into the type's checks, where each level's door can state what
  // it needs from this controller.
  t.check(&check_levels);
}

BW_REGISTER_TYPE(Gameplay_Script_Handler);

}  // namespace brightwood
