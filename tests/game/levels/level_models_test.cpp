// Level models: areas and set-up on activation, spawning, the race start, secondary objectives
// by mode, intros in real time, the destruction intro's skip, the mother's level script and the
// foot/vehicle/shooter set-up.
#include "game/gameplay/level_door.hpp"
#include "game/levels/LevelHandler.hpp"
#include "game/levels/Level_Model.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/Level_Model_Mode1.hpp"
#include "game/levels/TimeScript_cat.hpp"
#include "game/levels/level_model1.hpp"
#include "levels_fixture.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_library.hpp"
#include "platform/ui/canvas_group.hpp"

namespace brightwood::test {
namespace {

using LevelModels = LevelsFixture;

// Sets three areas and leaves the other three out, so the activation test can check both sides.
// CarSpawn lies away from the origin, which makes moving the car there visible.
const char* race_level = R"({"components": [{"type": "Level_Model", "House": true, "Market": true, "Petshop": true,
    "AllowRunlevel": true, "HitCountLevel": true, "MomLevel": true, "Carlevel": true, "Vehicles_controls": true,
    "IsRaceLevel": true, "IsCat_race": true, "Racing_Opponent": "/Opponent", "Timer_script": "/RaceTimer"}],
  "children": [{"name": "CarSpawn", "transform": {"position": [5, 0, 1]}}, {"name": "CharacterSpawn"}]})";
// Opponent, countdown and its display all start switched off; whatever is on later was put on by
// the level model.
const char* race_extra = R"(, {"name": "Opponent", "components": [{"type": "SplineMover", "enabled": false,
      "points": [[0, 0, 0], [0, 0, 50]]}]},
    {"name": "RaceTimer", "components": [{"type": "TimeScript_cat", "enabled": false, "TimerVal": 45,
      "Timer_obj": "/RaceTimer/Display", "TimerText": "/RaceTimer/Display"}],
     "children": [{"name": "Display", "active": false, "components": [{"type": "Text"}]}]})";

TEST_F(LevelModels, ActivationSwitchesOnTheLevelsAreasAndControllerPieces) {
  load(2, race_level, race_extra);
  for (const char* area : {"House", "Market", "Petshop"}) EXPECT_TRUE(h->active(std::string("/Town/") + area)) << area;
  for (const char* area : {"Park", "Hospital", "Traffic"}) EXPECT_FALSE(h->active(std::string("/Town/") + area)) << area;
  // The run triggers lose only their colliders; the objects themselves stay active, as the check
  // on Run1 shows.
  EXPECT_FALSE(get<bw::BoxCollider>("/Town/Run1")->enabled());
  EXPECT_FALSE(get<bw::BoxCollider>("/Town/Run2")->enabled());
  EXPECT_TRUE(h->active("/Town/Run1"));
  EXPECT_TRUE(h->active("/UI/HitCount"));
  EXPECT_EQ(Level_Model::instance.get(), get<Level_Model>(level_path()));
}

TEST_F(LevelModels, ARaceStartsItsOpponentAndCountdownTwoSecondsAfterTheSpawn) {
  load(2, race_level, race_extra);
  auto* opponent = get<bw::SplineMover>("/Opponent");
  Level_Model::instance->Start_Level();
  EXPECT_TRUE(h->active("/Actors/Mother"));
  EXPECT_TRUE(h->active("/PlayerCar"));
  EXPECT_TRUE(h->active("/UI/Drive"));
  EXPECT_EQ(obj("/PlayerCar")->position(), bw::Vec3(5, 0, 1));

  // Paused: the opponent waits with the game.
  h->world().time().time_scale = 0;
  // Five seconds of frames at time scale 0 are well past the two-second delay, so a wait counted
  // in real time would have released the opponent here.
  h->run(5);
  EXPECT_FALSE(opponent->enabled());
  h->world().time().time_scale = 1;
  // Scaled time starts counting only now: 1.9 s is just short of the delay and the next 0.15 s
  // brings it to 2.05 s, just past it.
  h->run(1.9);
  EXPECT_FALSE(opponent->enabled());
  EXPECT_FALSE(h->active("/RaceTimer/Display"));
  h->run(0.15);
  EXPECT_TRUE(opponent->enabled());
  EXPECT_TRUE(get<TimeScript_cat>("/RaceTimer")->enabled());
  EXPECT_TRUE(h->active("/RaceTimer/Display"));
}

TEST_F(LevelModels, SecondaryObjectivesFollowTheModeAndStopAtTheEndOfTheList) {
  // There is a list for mode 2 and one for mode 3 but none for mode 1, where calls must leave the
  // banner hidden.
  const std::string body = R"({"components": [{"type": "Level_Model",
      "secObjective_mode2": ["Park here", "Now the shop"], "secObjective_mode3": ["Find the keys"]}]})";
  struct Case {
    int mode;
    std::vector<std::string> shown;  // after each of three calls ("" = banner stays hidden)
  };
  // Three calls run past the end of both lists. In mode 2 the third call finds no third text and
  // leaves "Now the shop" standing; in mode 3 the second call already does so.
  for (const Case& c : {Case{1, {"", "", ""}}, Case{2, {"Park here", "Now the shop", "Now the shop"}},
                        Case{3, {"Find the keys", "Find the keys", "Find the keys"}}}) {
    SCOPED_TRACE(c.mode);
    fresh();
    load(c.mode, body);
    for (std::size_t i = 0; i < 3; ++i) {
      Level_Model::instance->ShowSecondaryObjective();
      EXPECT_EQ(secondary(), c.shown[i]) << "call " << i + 1;
    }
    EXPECT_EQ(h->active("/UI/Secondary"), c.mode != 1);
    // The index moves on once for each text shown and stops at the list's length: 2 for mode 2, 1
    // for mode 3, and 0 where nothing was shown.
    EXPECT_EQ(Level_Model::instance->secObjID, c.mode == 1 ? 0 : c.mode == 2 ? 2 : 1);
  }
}

TEST_F(LevelModels, TheIntroCountsRealTimeAndThenSpawns) {
  load(3, R"({"components": [{"type": "Level_Model", "DadLevel": true, "Thirdperson_controls": true,
      "isCutscene": true, "Cutscene_delay": 3, "Cutscene": "./Intro"}],
    "children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn", "transform": {"position": [1, 0, 2]}},
                 {"name": "Intro", "active": false}]})");
  Level_Model::instance->Start_Level();
  EXPECT_TRUE(h->active(level_path() + "/Intro"));
  // At this scale 2.9 s of frames advance the game's clock by about 0.003 s. The intro can only
  // end between 2.9 and 3.1 s if its three seconds are counted in real time.
  h->world().time().time_scale = 0.001;
  h->run(2.9);
  EXPECT_FALSE(h->active("/Actors/Father"));
  h->run(0.2);
  EXPECT_FALSE(h->active(level_path() + "/Intro"));
  EXPECT_TRUE(h->active("/Actors/Father"));
  EXPECT_TRUE(h->active("/UI/Walk"));
  EXPECT_EQ(obj("/Actors/Father")->position(), bw::Vec3(1, 0, 2));
}

// The intro lasts 5 s and the dog's spawn point is at (0, 0, 4). Both skip and natural end are
// measured against these two values.
const char* destruction_level = R"({"components": [{"type": "Level_Model_Destruction", "Park": true, "DogLevel": true,
    "isCutscene": true, "Cutscene_delay": 5, "Cutscene": "./Intro", "skip": "/UI2/SkipHint",
    "Tasks": [{"taskType": "Break_Boxes", "Target": 1}]}],
  "children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn", "transform": {"position": [0, 0, 4]}},
               {"name": "Intro", "active": false}]})";

TEST_F(LevelModels, SkippingTheDestructionIntroSpawnsOnceAndTheIntroNeverFinishes) {
  load(2, destruction_level, R"(, {"name": "UI2", "children": [{"name": "SkipHint"}]})");
  Level_Model_Destruction* model = Level_Model_Destruction::instance.get();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(h->active("/Town/Park"));
  model->Start_Level();
  // Both control groups are faded out while the intro plays; they come back with the skip or with
  // the intro's end.
  EXPECT_FLOAT_EQ(get<bw::CanvasGroup>("/UI/Play")->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(get<bw::CanvasGroup>("/UI/PlayCF")->alpha(), 0.0f);
  h->run(1);
  EXPECT_FALSE(h->active("/Actors/Dog"));

  // One second into the five, the skip does at once what the end of the intro would do: hide the
  // intro, bring the controls back and spawn the dog.
  gsh()->Skip_button();
  EXPECT_FALSE(h->active("/UI/Skip"));
  EXPECT_FALSE(h->active(level_path() + "/Intro"));
  EXPECT_FLOAT_EQ(get<bw::CanvasGroup>("/UI/Play")->alpha(), 1.0f);
  EXPECT_TRUE(h->active("/UI/Tasks"));
  EXPECT_TRUE(h->active("/Actors/Dog"));
  EXPECT_EQ(obj("/Actors/Dog")->position(), bw::Vec3(0, 0, 4));

  // The dog walks off; the stopped intro must not bring it back at its old end.
  obj("/Actors/Dog")->set_position(bw::Vec3(9, 0, 9));
  // This reaches 6 s after the start, past the intro's old end at 5 s. Had the intro kept running,
  // it would have spawned the dog again and put it back at (0, 0, 4).
  h->run(5);
  EXPECT_EQ(obj("/Actors/Dog")->position(), bw::Vec3(9, 0, 9));
  EXPECT_TRUE(h->active("/UI2/SkipHint"));  // only the finished intro hides it
}

TEST_F(LevelModels, TheDestructionIntroPlaysOutWithoutASkip) {
  load(2, destruction_level, R"(, {"name": "UI2", "children": [{"name": "SkipHint"}]})");
  Level_Model_Destruction::instance->Start_Level();
  // Just past the five seconds. Here the hint does go off, unlike after a skip.
  h->run(5.05);
  EXPECT_TRUE(h->active("/Actors/Dog"));
  EXPECT_FALSE(h->active("/UI2/SkipHint"));
  EXPECT_FLOAT_EQ(get<bw::CanvasGroup>("/UI/PlayCF")->alpha(), 1.0f);
}

// The level has a plain Level_Model, so the button finds no destruction intro to end and must
// still hide itself.
TEST_F(LevelModels, SkipWithoutADestructionLevelOnlyHidesTheButton) {
  load(2, R"({"components": [{"type": "Level_Model"}]})");
  gsh()->Skip_button();
  EXPECT_FALSE(h->active("/UI/Skip"));
}

// `fields` is pasted straight after the last field of the component, so it has to be empty or
// start with a comma.
std::string mother_level(const std::string& fields) {
  return R"({"components": [{"type": "level_model1", "character": "/MomRig/Mom", "controls": "/MomRig/Controls",
      "player_cam": "/MomRig/Cam", "mechanics": "/MomRig/Mechanics", "objective_text": "Feed the baby",
      "taskObjectivetexts": ["Find the bottle"], "Task_dialogue": "/MomRig/Banner", "TaskText": "/MomRig/Banner",
      "TaskDialogueLocation": "/MomRig/In", "DefaultLocation": "/MomRig/Out", "room_mat": "room", "baby_mat": "baby",
      "old_room": "old_tex", "baby_room": "baby_room_tex", "baby_tex": "baby_tex",
      "room_old": "@OldRoom", "room_baby": "@BabyRoom")" +
         fields + "}]}";
}
// Banner starts at the height of Out, y = -100, and In is at y = 0, so the banner's y alone tells
// whether it is shown.
const char* mother_extra = R"(, {"name": "MomRig", "children": [{"name": "Mom", "active": false},
      {"name": "Controls", "active": false}, {"name": "Cam", "active": false}, {"name": "Mechanics", "active": false},
      {"name": "Intro", "active": false}, {"name": "Start", "transform": {"position": [3, 0, 3]}},
      {"name": "Banner", "components": [{"type": "Text"}], "transform": {"position": [0, -100, 0]}},
      {"name": "In", "transform": {"position": [0, 0, 0]}}, {"name": "Out", "transform": {"position": [0, -100, 0]}}]})";

// The level's room_old and room_baby refer to these two templates by name, so they must be set
// before a test loads its scene.
struct MotherLevel : LevelsFixture {
  void SetUp() override {
    LevelsFixture::SetUp();
    templates = R"({"OldRoom": {"name": "OldRoom"}, "BabyRoom": {"name": "BabyRoom"}})";
  }
};

TEST_F(MotherLevel, ObjectiveOpensAfterTheIntro) {
  struct Case {
    std::string fields;
    double objective_at;
    bool mother_spawned;
  };
  // Without a cutscene the objective opens after 2 s. With one, the 5 s of `wait` come first: 5 +
  // 2 = 7.
  for (const Case& c : {Case{"", 2, false}, Case{R"(, "cutscene": "/MomRig/Intro", "wait": 5)", 7, true}}) {
    SCOPED_TRACE(c.fields);
    fresh();
    load(1, mother_level(c.fields), mother_extra);
    h->step();
    // After one frame the controller already holds the level's own mother and controls, long
    // before the objective opens.
    EXPECT_EQ(gsh()->thirdPersonPlayer_Mother.get(), obj("/MomRig/Mom"));
    EXPECT_EQ(gsh()->thirdPersonControl.get(), obj("/MomRig/Controls"));
    // Stops just before the opening time; the 0.15 s further down steps just over it, so an
    // opening that is early or late by more than a fraction of a second fails.
    h->run(c.objective_at - 0.1);
    EXPECT_FALSE(h->active("/UI/Objective"));
    if (c.mother_spawned) {
      EXPECT_TRUE(h->active("/MomRig/Mom"));
    }
    h->run(0.15);
    EXPECT_TRUE(h->active("/UI/Objective"));
    EXPECT_EQ(h->text("/UI/Objective/Box/Text"), "Feed the baby");
    EXPECT_TRUE(h->active("/MomRig/Controls"));
    EXPECT_TRUE(h->active("/MomRig/Mechanics"));
    EXPECT_FALSE(h->active("/MomRig/Intro"));
    // Only the cutscene path switches the mother on. Without it she is still off when the
    // objective opens.
    EXPECT_EQ(h->active("/MomRig/Mom"), c.mother_spawned);
  }
}

TEST_F(MotherLevel, OneRoomVariantAndTheTaskBanners) {
  auto* lib = h->world().facility<bw::MaterialLibrary>();
  // Both materials get a neutral texture before the load, so the names read afterwards can only
  // have been set by the level.
  lib->get("room").set_main_texture("plain");
  lib->get("baby").set_main_texture("plain");
  // Both mode flags are set at once, and still just one room may be created: BabyRoom is there and
  // OldRoom is not.
  load(1, mother_level(R"(, "mode2": true, "mode3": true, "positions": "/MomRig/Start")"), mother_extra);
  h->run(1.1);
  EXPECT_EQ(lib->get("room").main_texture, "baby_room_tex");
  EXPECT_EQ(lib->get("baby").main_texture, "baby_tex");
  EXPECT_NE(h->find("/BabyRoom"), nullptr);
  EXPECT_EQ(h->find("/OldRoom"), nullptr);
  EXPECT_EQ(obj("/MomRig/Mom")->position(), bw::Vec3(3, 0, 3));

  auto* model = level_model1::instance_level_model.get();
  ASSERT_NE(model, nullptr);
  model->ShowTask();
  EXPECT_EQ(h->text("/MomRig/Banner"), "Find the bottle");
  // The banner has reached In after 1.1 s, and 3.1 s later it is back at Out, so one showing is
  // over within 4.2 s.
  h->run(1.1);
  EXPECT_NEAR(obj("/MomRig/Banner")->position().y, 0.0f, 1e-3f);
  h->run(3.1);
  EXPECT_NEAR(obj("/MomRig/Banner")->position().y, -100.0f, 1e-3f);
  // Past the last text nothing more shows.
  model->ShowTask();
  EXPECT_EQ(h->text("/MomRig/Banner"), "Find the bottle");
  // The list holds one text. The second call neither changes the banner nor moves the index past
  // the end.
  EXPECT_EQ(model->taskno, 1);
}

TEST_F(LevelModels, LevelHandlerTakesTheFirstKindInTheOrderShootingPersonVehicle) {
  const std::string extra = R"(, {"name": "Rig", "active": false, "children": [{"name": "Mom"}]},
      {"name": "MomControls", "active": false}, {"name": "VehicleControls"}, {"name": "FPSControls", "active": false},
      {"name": "FPSPlayer", "active": false}, {"name": "Police", "active": false, "children": [{"name": "Car"}]},
      {"name": "Start", "transform": {"position": [7, 0, 7]}})";
  const std::string refs = R"("Player": "/Start", "SimpleMom": "/Rig/Mom", "MomControls": "/MomControls",
      "vehicleControls": "/VehicleControls", "FPSControls": "/FPSControls", "FPSPlayer": "/FPSPlayer",
      "policeVehicle": "/Police", "TotalTargets": 4)";
  struct Case {
    std::string kinds;
    const char* moved;
    std::vector<const char*> on, off;
  };
  // The first case sets two kinds together and expects the shooter's objects on and those of the
  // walking level off. The other two set one kind each.
  for (const Case& c :
       {Case{R"("shootingLevel": true, "personLevel": true)",
             "/FPSPlayer",
             {"/FPSControls", "/FPSPlayer"},
             {"/Rig", "/MomControls"}},
        Case{R"("personLevel": true)", "/Rig/Mom", {"/Rig", "/MomControls"}, {"/VehicleControls", "/FPSControls"}},
        Case{R"("vehicleLevel": true)", "/Police/Car", {"/Police", "/VehicleControls"}, {"/MomControls"}}}) {
    SCOPED_TRACE(c.kinds);
    fresh();
    load(3, R"({"components": [{"type": "LevelHandler", )" + c.kinds + ", " + refs + "}]}", extra);
    for (const char* p : c.on) EXPECT_TRUE(h->active(p)) << p;
    for (const char* p : c.off) EXPECT_FALSE(h->active(p)) << p;
    // Whatever the kind, the object that is played is brought to the point given as Player, at (7,
    // 0, 7).
    EXPECT_EQ(obj(c.moved)->position(), bw::Vec3(7, 0, 7));
    auto* lh = get<LevelHandler>(level_path());
    lh->EnemyKilled();
    // One kill takes one off. The shooting and walking levels fill the count from TotalTargets, 4
    // - 1 = 3; the vehicle level does not, so its count goes from 0 to -1.
    EXPECT_EQ(lh->RemainingTargets, c.kinds.find("vehicle") != std::string::npos ? -1 : 3);
  }
}

}  // namespace
}  // namespace brightwood::test

namespace brightwood::test {
namespace {

TEST_F(LevelModels, TheFirstModesModelSpawnsWithoutRaceOrObjectives) {
  load(1, R"({"components": [{"type": "Level_Model_Mode1", "Hospital": true, "SonLevel": true, "ParkedCarLevel": true}],
    "children": [{"name": "CarSpawn", "transform": {"position": [2, 0, 0]}}, {"name": "CharacterSpawn"}]})");
  EXPECT_TRUE(h->active("/Town/Hospital"));
  auto* model = get<Level_Model_Mode1>(level_path());
  EXPECT_EQ(Level_Model_Mode1::instance.get(), model);
  model->Start_Level();
  EXPECT_TRUE(h->active("/Actors/Son"));
  EXPECT_TRUE(h->active("/PlayerCar"));
  // A parked car is put at its spawn point like a driven one, but the driving controls stay
  // hidden.
  EXPECT_FALSE(h->active("/UI/Drive"));
  EXPECT_EQ(obj("/PlayerCar")->position(), bw::Vec3(2, 0, 0));
  // This model has no secondary objectives; the call is accepted and shows nothing.
  model->ShowSecondaryObjective();
  EXPECT_FALSE(h->active("/UI/Secondary"));
}

TEST_F(LevelModels, AWatchersFailFlagFailsTheLevelOnceAndIsCleared) {
  load(3, R"({"components": [{"type": "Level_Model"}]})");
  // The flag is static and outlives the level that set it, so it has to be cleared when it is
  // read, or it would fail the next level too.
  LevelFailSource::isFailed = true;
  h->step();
  EXPECT_TRUE(failed());
  EXPECT_FALSE(LevelFailSource::isFailed);
  EXPECT_EQ(events("Level_Failed_modethree_1"), 1);
  // Raised again after the level has failed: the flag is still cleared, but the failure event is
  // not sent a second time.
  LevelFailSource::isFailed = true;
  h->step();
  EXPECT_FALSE(LevelFailSource::isFailed);
  EXPECT_EQ(events("Level_Failed_modethree_1"), 1);
}

}  // namespace
}  // namespace brightwood::test
