/*
 * Runs a level from two timed sequences that start() launches side by side: one plays the intro
 * and then opens play, the other copies in scenery after one second. Neither waits for the other,
 * so the scenery is requested while the intro sequence is still in its first wait. Task banners
 * run apart from both: a ShowTask call shows the text at taskno, moves the index on and schedules
 * the banner's return.
 */
#include "game/levels/level_model1.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"
#include "platform/core/log.hpp"
#include "platform/render/material_library.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

// A later level_model1 skips both assignments, so the shared instance and the task listener are
// set together, from the same object.
void level_model1::awake() {
  // The first live one keeps the place, and answers the found objects' cutscenes.
  if (!instance_level_model) {
    instance_level_model = this;
    LevelTaskListener::current = this;
  }
}

void level_model1::start() {
  // Fills in the controller before play_start begins, because that sequence later calls Mom_Spawn
  // and initializeObjective_Text on it. With no controller the hand-over is skipped and the rest
  // of the set-up still runs.
  if (Gameplay_Script_Handler* g = controller(*this, "level_model1 set-up")) {
    g->thirdPersonPlayerCam = player_cam;
    g->thirdPersonControl = controls;
    g->thirdPersonPlayer_Mother = character;
  }
  levels::move_to(character.get(), positions.get());
  start_sequence(play_start());
  kit::set_active(object_on, true);
  // Comes after object_on, so an object set in both fields ends up off.
  kit::set_active(object_off, false);
  start_sequence(environment());
}

// With a cutscene and wait = 5, the cutscene shows at 2 s, Mom_Spawn is called at 2 + 4 = 6 s, and
// at 7 s the cutscene goes and play opens. Without a cutscene play opens at 2 s. The controller is
// looked up again after the waits, not held across them, since it may have gone in between.
bw::Sequence level_model1::play_start() {
  co_await bw::wait(2);
  if (cutscene) {
    kit::set_active(cutscene, true);
    // The last second is kept back so that the mother spawns while the cutscene is still showing.
    co_await bw::wait(wait - 1.0f);
    if (Gameplay_Script_Handler* g = controller(*this, "Mom_Spawn")) g->Mom_Spawn();
    co_await bw::wait(1);
    kit::set_active(cutscene, false);
  }
  // Nothing earlier in this class switches these on, so a scene that starts them inactive keeps
  // them so through the intro.
  kit::set_active(controls, true);
  kit::set_active(mechanics, true);
  if (Gameplay_Script_Handler* g = controller(*this, "initializeObjective_Text")) g->initializeObjective_Text(objective_text);
}

// An empty reference copies nothing, which is what makes the template fields optional.
void level_model1::copy_in(const bw::Ref<bw::Object>& templ) const {
  if (bw::Object* t = templ.get()) world()->instantiate(*t);
}

// Changes the material the library holds under this name, not a copy, so the new texture reaches
// whatever else draws with it. An empty name leaves the library alone.
void level_model1::set_texture(const std::string& material, const std::string& texture) const {
  auto* lib = world()->facility<bw::MaterialLibrary>();
  if (lib == nullptr || material.empty()) return;
  lib->get(material).set_main_texture(texture);
}

bw::Sequence level_model1::environment() {
  co_await bw::wait(1);
  copy_in(traffic);
  copy_in(wash);
  // With both flags set only the baby room is built; with neither, the room keeps its own texture
  // and furniture.
  if (mode3) {
    set_texture(room_mat, baby_room);
    copy_in(room_baby);
    set_texture(baby_mat, baby_tex);
  } else if (mode2) {
    set_texture(room_mat, old_room);
    copy_in(room_old);
  }
  // These three flags are independent of the room variant and of each other, so several pieces can
  // be copied in together.
  if (hospital_ext) copy_in(hospital_exterior);
  if (hospital_int) copy_in(hospital_interior);
  if (mar_ket) copy_in(market);
}

// taskno counts the banners already shown and so is also the index of the next text. With two
// texts the first two calls show 0 and 1, and a third finds taskno = 2, logs and leaves the banner
// where it is.
void level_model1::ShowTask() {
  // Past the last text there is nothing to show.
  if (taskno < 0 || taskno >= static_cast<int>(taskObjectivetexts.size())) {
    bw::log_warning("'", object()->path(), "': ShowTask: no task text ", taskno);
    return;
  }
  if (Task_dialogue && TaskDialogueLocation)
    if (bw::TweenSystem* tw = bw::tweens(*world())) tw->move(*Task_dialogue, TaskDialogueLocation->position(), 1);
  if (bw::Text* text = TaskText.get()) text->set_text(taskObjectivetexts[static_cast<std::size_t>(taskno)]);
  ++taskno;
  start_sequence(task_back());
}

// The wait starts together with the slide in, so the three seconds include the time the banner
// spends moving.
bw::Sequence level_model1::task_back() {
  co_await bw::wait(3);
  if (Task_dialogue && DefaultLocation)
    if (bw::TweenSystem* tw = bw::tweens(*world())) tw->move(*Task_dialogue, DefaultLocation->position(), 1);
}

// taskno is not listed here: it is running state that begins at the header's 0.
void level_model1::describe(bw::TypeBuilder<level_model1>& t) {
  using L = level_model1;
  t.field<&L::character>("character", "the mother of this level");
  t.field<&L::controls>("controls", "the on-foot controls");
  t.field<&L::player_cam>("player_cam", "the mother's follow camera");
  t.field<&L::mechanics>("mechanics", "the level's gameplay objects, switched on when play begins");
  t.field<&L::positions>("positions", "where the mother starts (optional)");
  t.field<&L::object_on>("object_on", "switched on on the first frame (optional)");
  t.field<&L::object_off>("object_off", "switched off on the first frame (optional)");
  t.field<&L::cutscene>("cutscene", "intro cutscene (optional)");
  t.field<&L::wait>("wait", "length of the intro including its last second");
  t.field<&L::objective_text>("objective_text", "objective shown when play begins").shown_text();
  t.field<&L::taskObjectivetexts>("taskObjectivetexts", "task banner texts, one per ShowTask").shown_text();
  t.field<&L::Task_dialogue>("Task_dialogue", "the task banner");
  t.field<&L::TaskText>("TaskText", "text of the task banner");
  t.field<&L::TaskDialogueLocation>("TaskDialogueLocation", "where the banner slides in to");
  t.field<&L::DefaultLocation>("DefaultLocation", "where the banner slides back to");
  t.field<&L::traffic>("traffic", "template copied in after a second (optional)");
  t.field<&L::wash>("wash", "template copied in after a second (optional)");
  t.field<&L::mode2>("mode2", "show the old-room variant");
  t.field<&L::mode3>("mode3", "show the baby-room variant (wins over mode2)");
  t.field<&L::room_mat>("room_mat", "material of the room walls");
  t.field<&L::baby_mat>("baby_mat", "material of the baby-room piece");
  t.field<&L::old_room>("old_room", "room texture of the old-room variant");
  t.field<&L::baby_room>("baby_room", "room texture of the baby-room variant");
  t.field<&L::baby_tex>("baby_tex", "texture of baby_mat in the baby-room variant");
  t.field<&L::room_old>("room_old", "furniture template of the old-room variant");
  t.field<&L::room_baby>("room_baby", "furniture template of the baby-room variant");
  t.field<&L::hospital_ext>("hospital_ext", "copy in hospital_exterior");
  t.field<&L::hospital_int>("hospital_int", "copy in hospital_interior");
  t.field<&L::mar_ket>("mar_ket", "copy in market");
  t.field<&L::hospital_exterior>("hospital_exterior", "template");
  t.field<&L::hospital_interior>("hospital_interior", "template");
  t.field<&L::market>("market", "template");
  t.handler<&L::ShowTask>("ShowTask");
}

BW_REGISTER_TYPE(level_model1);

}  // namespace brightwood
