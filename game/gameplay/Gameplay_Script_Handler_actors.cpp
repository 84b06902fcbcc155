// Gameplay_Script_Handler: the actors, control schemes, banners, dog buttons and the scripted
// start-up sequences that hand over from a cutscene to play.
#include <algorithm>

#include "game/audio/SoundManager_Script.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/gameplay/level_door.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/call.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using kit::set_active;
using kit::set_child_active;
using kit::sound;

namespace {

// The walkers share one follow camera; it must trail the one just switched on, or the player
// steers a character nobody can see.
void follow(const bw::Ref<bw::Object>& cam, const bw::Ref<bw::Object>& walker) {
  // A camera without the component, or an empty walker, leaves the old target in place, so the
  // view stays on whoever it trailed before.
  if (bw::Object* c = cam.get())
    if (auto* f = c->get<bw::ThirdPersonCamera>(); f != nullptr && walker) f->target = walker;
}

}  // namespace

// Places the actor on a marker that is a direct child of the current level: the walkers pass child
// 1, the car child 0. These indices tie the code to the order of children in every level model.
// With no actor, level or marker the actor keeps its place.
void Gameplay_Script_Handler::move_to_spawn(bw::Object* actor, int spawn_child) const {
  bw::Object* level = current_level();
  bw::Object* spawn = level != nullptr ? level->child(static_cast<std::size_t>(spawn_child)) : nullptr;
  if (actor == nullptr || spawn == nullptr) return;
  actor->set_position(spawn->position());
  actor->set_rotation(spawn->rotation());
}

// Brings up the father and camera but no on-screen controls; delayedCutscene1 follows it with
// loadThirdPersonControls for that.
void Gameplay_Script_Handler::Dad_spawn() {
  set_active(thirdPersonPlayer_father, true);
  set_active(thirdPersonPlayerCam, true);
  follow(thirdPersonPlayerCam, thirdPersonPlayer_father);
  move_to_spawn(thirdPersonPlayer_father.get(), 1);
}

void Gameplay_Script_Handler::Mom_Spawn() {
  set_active(thirdPersonPlayer_Mother, true);
  set_active(thirdPersonPlayerCam, true);
  // Every objective's OK spawns the mother; in a father's or son's level the camera stays on them,
  // and she stands where she is: every walker reads the one stick, so she would walk with theirs
  // (in 1-6 into the lorry's crash zone while Dad walks into the house).
  bw::Object* mother = thirdPersonPlayer_Mother.get();
  bw::Object* cam = thirdPersonPlayerCam.get();
  auto* f = cam != nullptr ? cam->get<bw::ThirdPersonCamera>() : nullptr;
  // Stays null when the camera is missing or has no target, and the mother then counts as free to
  // take the view.
  const bw::Object* followed = f != nullptr ? f->target.get() : nullptr;
  // A target that has been switched off no longer holds the camera, so the mother can take over
  // from a walker whose part is done.
  const bool someone_else = followed != nullptr && followed != mother && followed->active_in_hierarchy();
  if (!someone_else && followed != mother) follow(thirdPersonPlayerCam, thirdPersonPlayer_Mother);
  // Written both ways, not just switched off: a mother who was held still in an earlier call gets
  // her walking back once the camera is hers.
  if (mother != nullptr)
    if (auto* walker = mother->get<bw::ThirdPersonCharacter>()) walker->set_enabled(!someone_else);
}

// Unlike the other walkers' spawns this one also shows the walking controls, which
// delayedCutscene_level8 relies on, as it never calls loadThirdPersonControls.
void Gameplay_Script_Handler::Son_spawn() {
  set_active(thirdPersonPlayer_Son, true);
  set_active(thirdPersonPlayerCam, true);
  follow(thirdPersonPlayerCam, thirdPersonPlayer_Son);
  move_to_spawn(thirdPersonPlayer_Son.get(), 1);
  set_active(thirdPersonControl, true);
}

void Gameplay_Script_Handler::Boy_Activation() { Son_spawn(); }

// Null when the selection lies outside the list or its slot is empty, so callers must test the
// result.
bw::Object* Gameplay_Script_Handler::selected_dog_object() const {
  if (selectedDog < 0 || selectedDog >= static_cast<int>(TP_Dog_control.size())) return nullptr;
  return TP_Dog_control[static_cast<std::size_t>(selectedDog)].get();
}

bw::Animator* Gameplay_Script_Handler::selected_dog_animator() const {
  bw::Object* dog = selected_dog_object();
  return dog != nullptr ? dog->get<bw::Animator>() : nullptr;
}

// The dog has a camera of its own, so the shared walker camera is not touched here. Nothing at all
// is switched on when no dog is selected.
void Gameplay_Script_Handler::Dog_spawn() {
  bw::Object* dog = selected_dog_object();
  if (dog == nullptr) return;
  dog->set_active(true);
  set_active(Dogbuttons_anims, true);
  set_active(Dog_cam, true);
  follow(Dog_cam, bw::Ref<bw::Object>(dog));
  move_to_spawn(dog, 1);
}

// Sets every child, not just the named ones, so buttons left from an earlier call go away and an
// empty list hides them all. Names must match the object names exactly.
void Gameplay_Script_Handler::show_dog_buttons(const std::vector<std::string>& shown) {
  bw::Object* buttons = Dogbuttons_anims.get();
  if (buttons == nullptr) return;
  for (const auto& b : buttons->children()) b->set_active(std::ranges::find(shown, b->name()) != shown.end());
}

void Gameplay_Script_Handler::show_walker_jump(bool shown) {
  if (bw::Object* walking = thirdPersonControl.get())
    if (bw::Object* jump = walking->find("JumpButton")) jump->set_active(shown);
}

// The car is moved before it is switched on, so it first appears at its marker. This is the
// drivable variant: it gives the car control, its buttons and its camera, while Car_Parked only
// places and shows it.
void Gameplay_Script_Handler::Car_spawn() {
  bw::Object* car = playerCar.get();
  move_to_spawn(car, 0);
  if (car != nullptr) {
    car->set_active(true);
    // Child 5 is picked by position, so reordering the car's children would switch off a different
    // part.
    if (bw::Object* c = car->child(5)) c->set_active(false);
    if (auto* controller = car->get<bw::CarController>()) controller->canControl = true;
  }
  set_active(vehicleControls, true);
  set_active(vehicleCam, true);
}

void Gameplay_Script_Handler::Car_Parked() {
  move_to_spawn(playerCar.get(), 0);
  set_active(playerCar, true);
}

void Gameplay_Script_Handler::loadCarControls() {
  set_active(vehicleControls, true);
  set_active(thirdPersonControl, false);
}

void Gameplay_Script_Handler::loadThirdPersonControls() {
  set_active(vehicleControls, false);
  set_active(thirdPersonControl, true);
}

void Gameplay_Script_Handler::hide_third_person_control() { set_active(thirdPersonControl, false); }
void Gameplay_Script_Handler::hideAllControls() { set_active(gp_3, false); }
void Gameplay_Script_Handler::showAllControls() { set_active(gp_3, true); }

// The trigger is found as the level's last child, so nothing may be added after it in the model.
// The count is tested first because 0 - 1 would wrap round to a huge index.
void Gameplay_Script_Handler::enableLevelCompleteTrigger() {
  bw::Object* level = current_level();
  if (level != nullptr && level->child_count() > 0) level->child(level->child_count() - 1)->set_active(true);
}

void Gameplay_Script_Handler::taskHandler(int) {}

// The previous banner is hidden before the new copy is made; the other way round, the last child
// could be the fresh copy itself.
void Gameplay_Script_Handler::show_banner(bw::Object* container, bw::Image* templ) {
  if (container == nullptr || templ == nullptr) return;
  if (container->child_count() > 0) container->child(container->child_count() - 1)->set_active(false);
  world()->instantiate(*templ->object(), container);
}

void Gameplay_Script_Handler::Show_Slogn() { show_banner(Slogan_panel.get(), Slogans.get()); }
void Gameplay_Script_Handler::Show_Hurt_Slogan() { show_banner(Hurt_panel.get(), Hurt_Slogan.get()); }

// Each call adds its points to a running total, so two calls with 10 and 15 points show 10 and
// then 25. Calling it again for the same row would count that row twice.
void Gameplay_Script_Handler::Show_Total_collisions(int count, int Total_points, std::string Name) {
  Total_point_dummy += Total_points;
  if (bw::Text* line = Total_count_collisons.get())
    line->set_message("{name} {count} X ", {{"name", Name, true}, {"count", std::to_string(count)}});
  if (bw::Text* total = Main_Total_count_collisons.get()) total->set_text(std::to_string(Total_point_dummy));
  set_active(Hit_count_Object, true);
  if (bw::Text* line = Total_count_collisons.get()) line->object()->set_active(true);
}

void Gameplay_Script_Handler::Skip_button() {
  // The reference is held as a behaviour, so the cast crosses over to the door interface. It gives
  // null both for an empty reference and for a behaviour that is no door, and both end in the
  // warning; the canvas is hidden either way.
  if (auto* level = dynamic_cast<LevelDoor*>(LevelDoor::skippable.get()))
    level->Skip();
  else
    bw::warn_unanswered(this, "LevelDoor.skippable.Skip");
  set_active(Skip_canvas, false);
}

void Gameplay_Script_Handler::dog_trigger(const char* trigger) const {
  if (bw::Animator* a = selected_dog_animator()) a->set_trigger(trigger);
}

// Without a bark source there is no animation either, since the check comes before the trigger.
void Gameplay_Script_Handler::DogBark() {
  if (!Bark_Audiosource) return;
  dog_trigger("Meow");
  // The copy plays its own sound as it wakes.
  world()->instantiate(*Bark_Audiosource.get());
}

void Gameplay_Script_Handler::DogJump() {
  dog_trigger("Jump");
  if (SoundManager_Script* s = sound()) s->jump_sound();
}

void Gameplay_Script_Handler::Laydown() { dog_trigger("laydown"); }

void Gameplay_Script_Handler::Attack() {
  dog_trigger("Hit");
  if (SoundManager_Script* s = sound()) s->kick_sound();
}

void Gameplay_Script_Handler::Attack2() {
  dog_trigger("Attack2");
  if (SoundManager_Script* s = sound()) s->kick_sound();
}

void Gameplay_Script_Handler::jump_button() {
  if (SoundManager_Script* s = sound()) s->jump_sound();
}

// The preference is written before the first wait, so it is already set if the scene is cut short.
// The wide shot runs 18 seconds and the second camera 0.3, then the father walks beside a car that
// is only parked. Park goes off last, once the actors are in place.
bw::Sequence Gameplay_Script_Handler::delayedCutscene1() {
  world()->facility<bw::Preferences>()->set_int(Keys::firstscene, 1);
  set_active(Park, true);
  set_active(cameracutscene1_2, true);
  co_await bw::wait(18);
  set_active(cameracutscene1_2, false);
  set_active(cameracutscene1, true);
  co_await bw::wait(0.3);
  set_active(cameracutscene1, false);
  Dad_spawn();
  set_active(Son_withfather, true);
  Car_Parked();
  loadThirdPersonControls();
  set_active(playerCarEnter, false);
  set_active(Park, false);
}

// The pattern most of these sequences share: switch on the scene's root and its first child, wait
// out its length, switch them off, then spawn the actor. The wait is a fixed number, so a scene of
// another length needs it changed here.
bw::Sequence Gameplay_Script_Handler::delayedCutscene2() {
  set_active(Cutscene2, true);
  set_child_active(Cutscene2, 0, true);
  co_await bw::wait(5);
  set_child_active(Cutscene2, 0, false);
  loadThirdPersonControls();
  set_active(Cutscene2, false);
  // The engine's camera culls nothing, so there is no occlusion culling to switch off.
  Mom_Spawn();
}

bw::Sequence Gameplay_Script_Handler::delayedCutscene4() {
  set_active(cutscene6, true);
  set_child_active(cutscene6, 0, true);
  co_await bw::wait(14);
  // Started without co_await, so the fade runs alongside while the lines below swap the scene for
  // the car at once.
  start_sequence(initFadeToBlack(1));
  set_child_active(cutscene6, 0, false);
  Car_spawn();
  set_active(cutscene6, false);
}

bw::Sequence Gameplay_Script_Handler::delayedCutscene5() {
  set_active(cutscene5, true);
  set_child_active(cutscene5, 0, true);
  co_await bw::wait(4);
  set_child_active(cutscene5, 0, false);
  loadThirdPersonControls();
  set_active(cutscene5, false);
  Dog_spawn();
}

// No cutscene here, just a one-second pause before the dog and the walking controls appear.
bw::Sequence Gameplay_Script_Handler::delayedCutscene9() {
  co_await bw::wait(1);
  Dog_spawn();
  loadThirdPersonControls();
}

bw::Sequence Gameplay_Script_Handler::delayedCutscene_level8() {
  set_active(cutscene8, true);
  set_child_active(cutscene8, 0, true);
  co_await bw::wait(14);
  start_sequence(initFadeToBlack(1));
  set_child_active(cutscene8, 0, false);
  // The walking controls come on inside this call, so none are loaded separately.
  Son_spawn();
  set_active(cutscene8, false);
}

bw::Sequence Gameplay_Script_Handler::delayedCutscene_level10() {
  set_active(Cutscene10, true);
  set_child_active(Cutscene10, 0, true);
  co_await bw::wait(8);
  set_child_active(Cutscene10, 0, false);
  loadThirdPersonControls();
  Mom_Spawn();
}

// Shows two training pages in turn, children 0 and 1, for 4 seconds each, so the dog is handed
// over after 8 seconds.
bw::Sequence Gameplay_Script_Handler::Dog_training() {
  set_active(training, true);
  set_child_active(training, 0, true);
  co_await bw::wait(4);
  set_child_active(training, 0, false);
  set_child_active(training, 1, true);
  co_await bw::wait(4);
  set_child_active(training, 1, false);
  set_active(training, false);
  loadThirdPersonControls();
  Dog_spawn();
}

}  // namespace brightwood
