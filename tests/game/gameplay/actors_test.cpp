// The actors on the level's spawn points, the control schemes, banners, the collision counter,
// the dog's buttons and the scripted start-up sequences.
#include <map>

#include "platform/anim/animator.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

// Adds two lookups and a distance to the gameplay fixture. The firstscene preference is set after
// the base set-up, because h must exist by then, and before any play(). Tests that call fresh() in
// a loop set the same key again for each round.
struct GameplayActors : GameplayFixture {
  void SetUp() override {
    GameplayFixture::SetUp();
    h->prefs().set_int(Keys::firstscene, 1);
  }
  // Position of a named child of a level, taken by value, so it keeps the old place when that
  // object moves later. The lookup is dereferenced unchecked: which has to name an object that
  // exists in the level.
  bw::Vec3 spawn(int mode, int level, const char* which) const {
    return h->find(level_path(mode, level) + "/" + which)->position();
  }
  static float gap(bw::Vec3 a, bw::Vec3 b) { return glm::distance(a, b); }
  bw::Object* dog(int i) const { return h->find("/Actors/Dogs/Dog" + std::to_string(i)); }
};

TEST_F(GameplayActors, SpawnsMoveToTheLevelsSpawnPointsAndNeverDuplicate) {
  play(1, 5);
  const bw::Vec3 character = spawn(1, 5, "CharacterSpawn");
  const bw::Vec3 car = spawn(1, 5, "CarSpawn");
  bw::Object* father = h->find("/Actors/Father");
  // Both counts are taken before the first spawn. A spawn that made a copy would show up either as
  // one more child of /Actors or as one more root of the world.
  const auto actors = h->find("/Actors")->child_count();
  const auto roots = h->world().roots().size();

  gsh()->Dad_spawn();
  EXPECT_TRUE(father->active_self());
  EXPECT_TRUE(h->active("/Cameras/ThirdPersonCam"));
  EXPECT_LT(gap(father->position(), character), 1e-4f);
  // He is pushed 20 units off first, so the second call has to bring him back; had he stayed on
  // the spot, a call that moved nothing would pass too.
  father->set_position(character + bw::Vec3(20, 0, 0));
  gsh()->Dad_spawn();
  EXPECT_LT(gap(father->position(), character), 1e-4f);
  EXPECT_EQ(h->find("/Actors")->child_count(), actors) << "no copies of actors";
  EXPECT_EQ(h->world().roots().size(), roots);

  gsh()->Son_spawn();
  EXPECT_TRUE(h->active("/Actors/Son"));
  EXPECT_LT(gap(h->find("/Actors/Son")->position(), character), 1e-4f);
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3/ThirdPersonControls")->active_self());
  EXPECT_TRUE(father->active_self()) << "a spawn switches no other actor off";

  // Mom_Spawn switches her on where she already stands, unlike the father, the son and the car,
  // which go to a spawn point. Hence the exact comparison with the position read beforehand.
  const bw::Vec3 mother_before = h->find("/Actors/Mother")->position();
  gsh()->Mom_Spawn();
  EXPECT_TRUE(h->active("/Actors/Mother"));
  EXPECT_EQ(h->find("/Actors/Mother")->position(), mother_before);

  // Parked means the car stands on CarSpawn with no driving controls and with its child 5 on;
  // Car_spawn, in the driving test below, leaves that child off. The child is found by index, so
  // reordering the car's children breaks both tests.
  gsh()->Car_Parked();
  EXPECT_TRUE(h->active("/Actors/PlayerCar"));
  EXPECT_LT(gap(h->find("/Actors/PlayerCar")->position(), car), 1e-4f);
  EXPECT_FALSE(h->find("/ControlsCanvas/GP_3/VehicleControls")->active_self());
  EXPECT_TRUE(h->find("/Actors/PlayerCar")->child(5)->active_self());
}

// Every objective's OK spawns the mother; in the father's 1-6 she must not walk with his stick
// (she stood on the main road and walked into the lorry's crash zone while he went indoors).
TEST_F(GameplayActors, TheMotherAnOkSpawnsInSomeoneElsesLevelStandsStill) {
  play(1, 6);
  past_loading();
  gsh()->Dad_spawn();
  gsh()->Mom_Spawn();
  bw::Object* father = h->find("/Actors/Father");
  bw::Object* mother = h->find("/Actors/Mother");
  ASSERT_TRUE(father->active_in_hierarchy());
  ASSERT_TRUE(mother->active_in_hierarchy());
  // Read after both spawns, since Dad_spawn itself moves him and would otherwise count as walking.
  const bw::Vec3 father_before = father->position();
  const bw::Vec3 mother_before = mother->position();
  h->set_axis("Vertical", -1);
  h->run(1.5);
  // The stick is let go again so that the second half of the test starts from a neutral axis.
  h->set_axis("Vertical", 0);
  EXPECT_GT(gap(father->position(), father_before), 1.0f) << "the father walks";
  EXPECT_LT(gap(mother->position(), mother_before), 0.05f) << "the mother stands";

  // In her own level the camera is hers and so is the stick.
  play(1, 10);
  past_loading();
  gsh()->Mom_Spawn();
  // Looked up anew after the second play() instead of reusing the pointer found in level 1-6.
  mother = h->find("/Actors/Mother");
  ASSERT_TRUE(mother->active_in_hierarchy());
  const bw::Vec3 before = mother->position();
  h->set_axis("Vertical", 1);
  h->run(1.5);
  h->set_axis("Vertical", 0);
  EXPECT_GT(gap(mother->position(), before), 1.0f) << "the mother walks in her level";
}

TEST_F(GameplayActors, DrivingTheCarAndSwitchingBackToWalking) {
  play(3, 2);
  // Turning the spawn point makes the heading worth checking: the car must take over the point's
  // rotation, here 90 degrees about y, as well as its position.
  h->find(level_path(3, 2) + "/CarSpawn")->set_euler({0, 90, 0});
  gsh()->Car_spawn();
  bw::Object* car = h->find("/Actors/PlayerCar");
  EXPECT_TRUE(car->active_self());
  EXPECT_LT(gap(car->position(), spawn(3, 2, "CarSpawn")), 1e-4f);
  EXPECT_NEAR(car->euler().y, 90.0f, 1e-3f);
  EXPECT_FALSE(car->child(5)->active_self());
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3/VehicleControls")->active_self());
  EXPECT_TRUE(h->active("/Cameras/VehicleCam"));

  // The two control schemes replace each other under GP_3, and changing to the walking controls
  // leaves the car itself active.
  gsh()->loadThirdPersonControls();
  EXPECT_FALSE(h->find("/ControlsCanvas/GP_3/VehicleControls")->active_self());
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3/ThirdPersonControls")->active_self());
  EXPECT_TRUE(car->active_self());
  gsh()->loadCarControls();
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3/VehicleControls")->active_self());
  EXPECT_FALSE(h->find("/ControlsCanvas/GP_3/ThirdPersonControls")->active_self());
  gsh()->hide_third_person_control();
  EXPECT_FALSE(h->find("/ControlsCanvas/GP_3/ThirdPersonControls")->active_self());
  // This pair switches the parent GP_3, whereas hide_third_person_control just above switches the
  // walking panel inside it.
  gsh()->hideAllControls();
  EXPECT_FALSE(h->find("/ControlsCanvas/GP_3")->active_self());
  gsh()->showAllControls();
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3")->active_self());
}

TEST_F(GameplayActors, WithoutAModeSpawnsActivateButMoveNothing) {
  // The scene is loaded directly, without play(), so no mode or level has been chosen and there is
  // no spawn point to move to. The father still has to be switched on.
  ASSERT_TRUE(h->load_scene(scenes::gameplay));
  bw::Object* father = h->find("/Actors/Father");
  const bw::Vec3 before = father->position();
  gsh()->Dad_spawn();
  EXPECT_TRUE(father->active_self());
  EXPECT_EQ(father->position(), before);
  gsh()->enableLevelCompleteTrigger();
  // Mode 3 has 5 levels and the other two have 10, which makes 25 triggers. Their own flag is
  // read, because a trigger below an inactive level would look off even if it had been enabled.
  for (int m = 1; m <= 3; ++m)
    for (int l = 1; l <= (m == 3 ? 5 : 10); ++l) EXPECT_FALSE(h->find(level_path(m, l) + "/CompletionTrigger")->active_self());
}

TEST_F(GameplayActors, TheSelectedDogIsSpawnedAndDrivenByTheButtons) {
  // Has to be stored before play(): the controller's selectedDog is expected to hold it as soon as
  // the level is up.
  h->prefs().set_int(Keys::SelectedDog, 2);
  play(1, 5);
  EXPECT_EQ(gsh()->selectedDog, 2);
  begin_play();
  gsh()->Dog_spawn();
  EXPECT_TRUE(dog(2)->active_self());
  for (int i : {0, 1, 3}) EXPECT_FALSE(dog(i)->active_self());
  EXPECT_TRUE(h->active("/Cameras/DogCam"));
  EXPECT_TRUE(h->find("/ControlsCanvas/GP_3/DogButtons")->active_self());
  EXPECT_LT(gap(dog(2)->position(), spawn(1, 5, "CharacterSpawn")), 1e-4f);

  auto* animator = dog(2)->get<bw::Animator>();
  ASSERT_NE(animator, nullptr);
  struct Case {
    const char* button;
    const char* trigger;
  };
  // Button and trigger names are not always the same: Laydown raises "laydown" and Attack raises
  // "Hit".
  for (const Case c : {Case{"Jump", "Jump"}, Case{"Laydown", "laydown"}, Case{"Attack", "Hit"}, Case{"Attack2", "Attack2"}}) {
    SCOPED_TRACE(c.button);
    // Cleared first, so that a trigger found set afterwards can only come from this press.
    animator->reset_trigger(c.trigger);
    ASSERT_TRUE(press(std::string("/ControlsCanvas/GP_3/DogButtons/") + c.button));
    EXPECT_TRUE(animator->get_trigger(c.trigger));
  }
}

// A dog level shows only the buttons its play needs, as its model's Dog_buttons names them: a
// button shown but never needed is one the player presses for nothing.
TEST_F(GameplayActors, EachDogLevelShowsOnlyTheDogButtonsItsPlayNeeds) {
  // A level without an entry must show no button at all: 2-2 expects just Bark, 2-4 expects an
  // empty list.
  const std::map<int, std::vector<std::string>> needed = {{2, {"Bark"}}, {3, {"Attack"}}, {5, {"Attack"}}, {8, {"Jump"}}};
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level 2-" + std::to_string(level));
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    play(2, level);
    begin_play();
    // The panel itself has to come on in all ten levels, even where none of its buttons does.
    // Waiting for it keeps an empty list from passing merely because the level had not got that
    // far.
    ASSERT_TRUE(h->run_until([&] { return h->active("/ControlsCanvas/GP_3/DogButtons"); }, 60));
    std::vector<std::string> shown;
    for (const auto& b : h->find("/ControlsCanvas/GP_3/DogButtons")->children())
      if (b->active_self()) shown.push_back(b->name());
    const auto it = needed.find(level);
    EXPECT_EQ(shown, it != needed.end() ? it->second : std::vector<std::string>{});
    EXPECT_FALSE(h->active("/ControlsCanvas/GP_3/ThirdPersonControls/JumpButton")) << "the walkers' jump";
  }
}

// In the destruction levels a thing breaks when the dog hits it: running into it breaks nothing,
// so the Hit button the level shows is the one that does it.
TEST_F(GameplayActors, ADestructionLevelsThingsBreakOnlyWhenTheDogHitsThem) {
  struct Case {
    int level;
    const char* thing;
  };
  for (const Case c : {Case{3, "Vase"}, Case{3, "Cushion2"}, Case{3, "Plates"}, Case{5, "Melon1"}, Case{5, "Balloon"}}) {
    SCOPED_TRACE(std::string("2-") + std::to_string(c.level) + " " + c.thing);
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    play(2, c.level);
    begin_play();
    // Waits for the button to be pressable, not just visible, since something may still cover it
    // early in the level.
    ASSERT_TRUE(h->run_until([&] { return static_cast<bool>(h->can_press("/ControlsCanvas/GP_3/DogButtons/Attack")); }, 30));
    const std::string thing = level_path(2, c.level) + "/Breakables/" + c.thing;
    bw::Object* d = dog(0);
    const bw::Vec3 at = h->find(thing)->position();
    // Puts the dog at the thing's x and z but at height 0. The second that follows gives mere
    // contact the time to break it, if contact could.
    d->set_position(bw::Vec3(at.x, 0, at.z));
    h->run(1);
    EXPECT_FALSE(h->active(thing + "/Pieces")) << "standing in it";
    EXPECT_TRUE(h->active(thing + "/Whole"));
    ASSERT_TRUE(press("/ControlsCanvas/GP_3/DogButtons/Attack"));
    h->run(1);
    EXPECT_TRUE(h->active(thing + "/Pieces"));
    EXPECT_FALSE(h->active(thing + "/Whole"));
  }
}

TEST_F(GameplayActors, BarkNeedsItsSoundTemplate) {
  play(1, 5);
  begin_play();
  gsh()->Dog_spawn();
  auto* animator = dog(0)->get<bw::Animator>();
  // Counted after the dog has spawned, so the one extra root can only be the copy of the sound.
  const auto roots = h->world().roots().size();
  ASSERT_TRUE(press("/ControlsCanvas/GP_3/DogButtons/Bark"));
  EXPECT_TRUE(animator->get_trigger("Meow"));
  EXPECT_EQ(h->world().roots().size(), roots + 1) << "a copy of the bark sound";
  h->run(1);
  EXPECT_EQ(h->world().roots().size(), roots) << "the copy goes once its bark is over";

  // The first bark set this trigger; left standing, it would spoil the check that the second press
  // raises nothing.
  animator->reset_trigger("Meow");
  // With the template gone, a press must do neither half of the bark: no animation trigger and no
  // copy.
  gsh()->Bark_Audiosource.reset();
  ASSERT_TRUE(press("/ControlsCanvas/GP_3/DogButtons/Bark"));
  EXPECT_FALSE(animator->get_trigger("Meow"));
  EXPECT_EQ(h->world().roots().size(), roots);
}

TEST_F(GameplayActors, ADogIndexOutsideTheListSpawnsNoDog) {
  // The dogs are numbered 0 to 3, so 4 is the first index past the end.
  h->prefs().set_int(Keys::SelectedDog, 4);
  play(1, 5);
  gsh()->Dog_spawn();
  // A button's action without a dog has to do nothing and return.
  gsh()->DogJump();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(dog(i)->active_self());
  EXPECT_FALSE(h->active("/Cameras/DogCam"));
}

TEST_F(GameplayActors, TheCompletionTriggerIsTheLevelsLastChild) {
  play(1, 4);
  const std::string trigger = level_path(1, 4) + "/CompletionTrigger";
  EXPECT_FALSE(h->active(trigger));
  gsh()->enableLevelCompleteTrigger();
  EXPECT_TRUE(h->active(trigger));
}

TEST_F(GameplayActors, OnlyTheNewestBannerOfEachKindIsVisible) {
  play(1, 5);
  // Each call adds a child and hides the ones before it. After three calls the panel holds three
  // banners, of which only child 2, the last added, is active. The hurt banner has its own panel,
  // so it hides none of these.
  for (int i = 0; i < 3; ++i) gsh()->Show_Slogn();
  gsh()->Show_Hurt_Slogan();
  auto visible = [&](const char* panel) {
    int n = 0;
    for (const auto& c : h->find(panel)->children()) n += c->active_self() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(h->find("/GameplayCanvas/SloganPanel")->child_count(), 3u);
  EXPECT_EQ(visible("/GameplayCanvas/SloganPanel"), 1);
  EXPECT_TRUE(h->find("/GameplayCanvas/SloganPanel")->child(2)->active_self());
  EXPECT_EQ(visible("/GameplayCanvas/HurtPanel"), 1);
  // Each banner clears itself away; none is left on screen for good.
  h->run(1.6);
  EXPECT_EQ(h->find("/GameplayCanvas/SloganPanel")->child_count(), 0u);
  EXPECT_EQ(h->find("/GameplayCanvas/HurtPanel")->child_count(), 0u);
}

TEST_F(GameplayActors, CollisionCounterShowsTheLastObjectAndTheRunningTotal) {
  play(1, 5);
  gsh()->Show_Total_collisions(1, 10, "Lamp");
  // The line keeps only the latest name and count, while the points add up: 10 + 10 gives 20.
  // Summing count times points would give 30.
  gsh()->Show_Total_collisions(2, 10, "Lamp");
  EXPECT_EQ(h->text("/GameplayCanvas/HitCount/Line"), "Lamp 2 X ");
  EXPECT_EQ(h->text("/GameplayCanvas/HitCount/Total"), "20");
  EXPECT_TRUE(h->active("/GameplayCanvas/HitCount/Line"));
  EXPECT_EQ(gsh()->Total_point_dummy, 20);
}

TEST_F(GameplayActors, StartUpSequencesHandOverFromTheCutsceneToPlay) {
  // One row per sequence, where seconds is the time from the call until the actor appears. It is
  // checked 0.1 s to either side: for 14, the actor is still off at 13.9 s and on at 14.1 s.
  struct Case {
    const char* sequence;
    const char* cutscene;  // empty: none
    double seconds;
    const char* actor;
    bool walking;  // ends on the walking controls
  };
  const Case cases[] = {
      {"delayedCutscene2", "/Cutscenes/Cutscene2", 5, "/Actors/Mother", true},
      {"delayedCutscene4", "/Cutscenes/Cutscene6", 14, "/Actors/PlayerCar", false},
      {"delayedCutscene5", "/Cutscenes/Cutscene5", 4, "/Actors/Dogs/Dog0", true},
      {"delayedCutscene9", "", 1, "/Actors/Dogs/Dog0", true},
      {"delayedCutscene_level8", "/Cutscenes/Cutscene8", 14, "/Actors/Son", true},
      {"delayedCutscene_level10", "/Cutscenes/Cutscene10", 8, "/Actors/Mother", true},
      {"Dog_training", "/Cutscenes/Training", 8, "/Actors/Dogs/Dog0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    fresh();
    h->prefs().set_int(Keys::firstscene, 1);
    play_stage(2, 5);  // an empty room, so only the sequence acts
    h->run(2.1);
    // Sequences are looked up by name at run time, so a renamed one fails at the assertion below
    // and not when the test is built.
    const bw::HandlerInfo* handler = gsh()->type()->handler(c.sequence);
    ASSERT_NE(handler, nullptr);
    handler->call(*gsh(), {});
    const std::string cut = c.cutscene;
    if (!cut.empty()) {
      EXPECT_TRUE(h->active(cut));
      EXPECT_TRUE(h->active(cut + "/Shot0"));
    }
    h->run(c.seconds - 0.1);
    EXPECT_FALSE(h->active(c.actor));
    h->run(0.2);
    EXPECT_TRUE(h->active(c.actor));
    if (!cut.empty()) {
      // The first shot is over in every row that has a cutscene, even where the cutscene's own
      // object remains active.
      EXPECT_FALSE(h->find(cut + "/Shot0")->active_self());
      // The mother's level-10 cutscene stays on.
      EXPECT_EQ(h->find(cut)->active_self(), cut == "/Cutscenes/Cutscene10");
    }
    EXPECT_EQ(h->find("/ControlsCanvas/GP_3/ThirdPersonControls")->active_self(), c.walking);
  }
}

TEST_F(GameplayActors, DogTrainingShowsItsTwoShotsInTurn) {
  play(3, 1);
  gsh()->type()->handler("Dog_training")->call(*gsh(), {});
  EXPECT_TRUE(h->active("/Cutscenes/Training/Shot0"));
  EXPECT_FALSE(h->active("/Cutscenes/Training/Shot1"));
  // The shots change at about 4 s, halfway through the 8 s that the table above gives for
  // Dog_training, so 4.1 s falls just inside the second shot.
  h->run(4.1);
  EXPECT_FALSE(h->active("/Cutscenes/Training/Shot0"));
  EXPECT_TRUE(h->active("/Cutscenes/Training/Shot1"));
}

}  // namespace
}  // namespace brightwood::test
