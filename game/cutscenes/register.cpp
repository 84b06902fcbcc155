/*
 * Adds the cutscene classes to the type registry, each under a string that repeats the spelling of
 * its class, mixed case and underscores included. Some are scenes built on SceneScript, some are
 * helpers such as the tween managers and the dog template's scratches. The headers above are
 * needed because add takes the class itself as a template argument. A new scene needs both its
 * include and its line in the function.
 */
#include "game/register.hpp"

#include "game/cutscenes/BandageScene.hpp"
#include "game/cutscenes/ChosenDog.hpp"
#include "game/cutscenes/CutSceneDogEating.hpp"
#include "game/cutscenes/CutSceneForFirst.hpp"
#include "game/cutscenes/CutsceneTweener.hpp"
#include "game/cutscenes/Cutscene_Dogbath.hpp"
#include "game/cutscenes/Cutscene_park.hpp"
#include "game/cutscenes/HideGameplayButtons.hpp"
#include "game/cutscenes/TweenManager.hpp"
#include "game/cutscenes/TweenManager3D.hpp"
#include "game/cutscenes/ball_scene.hpp"
#include "game/cutscenes/cake_level_endscene.hpp"
#include "game/cutscenes/cutScene_level1start.hpp"
#include "game/cutscenes/cutscene_level2start.hpp"
#include "game/cutscenes/cutscene_momshouting.hpp"
#include "game/cutscenes/dog_hitting_cutscene.hpp"
#include "game/cutscenes/dog_shop_cutscene_handler.hpp"
#include "game/cutscenes/drinking_water_scene.hpp"
#include "game/cutscenes/eating_scene.hpp"
#include "game/cutscenes/footprints_blinking.hpp"
#include "game/cutscenes/intro_scene.hpp"
#include "game/cutscenes/level2_endingScene.hpp"
#include "game/cutscenes/level4_dad_came_scene.hpp"
#include "game/cutscenes/level4_scene_start.hpp"
#include "game/cutscenes/newspaper_cutscene_handler.hpp"
#include "game/cutscenes/object_handler.hpp"
#include "game/cutscenes/pet_end_scene.hpp"
#include "game/cutscenes/rat_talking_scene.hpp"
#include "game/cutscenes/scanning_scene.hpp"
#include "game/cutscenes/showScratches.hpp"
#include "game/cutscenes/sleeping_scene.hpp"
#include "game/cutscenes/swing_scene.hpp"
#include "game/cutscenes/thief_cutscene.hpp"
#include "game/cutscenes/training_cutscene.hpp"

namespace brightwood {

// TransitionTween is a record of CutsceneTweener, read with it.
void register_cutscenes_types(bw::TypeRegistry& r) {
  // The shared bases SceneScript, DialogueScene and DogScene get no line here. A scene such as
  // rat_talking_scene or sleeping_scene brings in the fields of its base by calling
  // describe_dialogue or describe_dog from its own describe().
  r.add<CutsceneTweener>("CutsceneTweener");
  r.add<TweenManager>("TweenManager");
  r.add<TweenManager3D>("TweenManager3D");
  r.add<drinking_water_scene>("drinking_water_scene");
  r.add<rat_talking_scene>("rat_talking_scene");
  r.add<cutscene_momshouting>("cutscene_momshouting");
  r.add<level2_endingScene>("level2_endingScene");
  r.add<level4_dad_came_scene>("level4_dad_came_scene");
  r.add<cake_level_endscene>("cake_level_endscene");
  r.add<intro_scene>("intro_scene");
  r.add<pet_end_scene>("pet_end_scene");
  r.add<level4_scene_start>("level4_scene_start");
  r.add<cutScene_level1start>("cutScene_level1start");
  r.add<cutscene_level2start>("cutscene_level2start");
  r.add<newspaper_cutscene_handler>("newspaper_cutscene_handler");
  r.add<thief_cutscene>("thief_cutscene");
  r.add<ball_scene>("ball_scene");
  r.add<CutSceneForFirst>("CutSceneForFirst");
  r.add<scanning_scene>("scanning_scene");
  r.add<swing_scene>("swing_scene");
  r.add<eating_scene>("eating_scene");
  r.add<sleeping_scene>("sleeping_scene");
  r.add<Cutscene_Dogbath>("Cutscene_Dogbath");
  r.add<BandageScene>("BandageScene");
  r.add<CutSceneDogEating>("CutSceneDogEating");
  // A plain bw::Behaviour and not a SceneScript, so it has no play(); it starts its own sequence
  // when enabled.
  r.add<showScratches>("showScratches");
  r.add<footprints_blinking>("footprints_blinking");
  r.add<Cutscene_park>("Cutscene_park");
  r.add<dog_hitting_cutscene>("dog_hitting_cutscene");
  r.add<dog_shop_cutscene_handler>("dog_shop_cutscene_handler");
  // This one overrides on_enable() with an empty body, so its scene waits for on_trigger_enter()
  // and not for the object to be switched on.
  r.add<object_handler>("object_handler");
  r.add<training_cutscene>("training_cutscene");
  r.add<ChosenDog>("ChosenDog");
  r.add<HideGameplayButtons>("HideGameplayButtons");
}

}  // namespace brightwood
