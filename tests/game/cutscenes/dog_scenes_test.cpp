// The scenes with the player's chosen dog: placing it from "SelectedDog", its paths, the scratches
// and the bandage, the footprints, the training lesson, and the six scripts that win the level.
#include "game/cutscenes/cutscene_listeners.hpp"
#include "game/cutscenes/training_cutscene.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "tests/game/cutscenes/cutscene_fixture.hpp"

namespace brightwood::test {
namespace {

// Three dog templates, each with a spline mover and its scratches behaviour switched off.
std::string dog_templates() {
  // The comma goes in front of the second and third entries, so the result has no trailing comma
  // and can be spliced straight into a JSON object.
  std::string s;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) s += ",";
    const std::string n = "Dog" + std::to_string(i);
    // Mover, scratches behaviour and both child objects start switched off, so a test that finds
    // one of them on knows the scene did it. The delay of 0.5 is the time the bandage test waits
    // out before it expects the swap.
    s += R"(")" + n + R"(": {"name": ")" + n + R"(", "components": [{"type": "Animator"},
        {"type": "SplineMover", "enabled": false, "speed": 4},
        {"type": "showScratches", "enabled": false, "Scratches": "./Scratches", "bandage": "./Bandage", "delay": 0.5}],
      "children": [{"name": "Scratches", "active": false}, {"name": "Bandage", "active": false}]})";
  }
  return s;
}
// The position in this list is the dog's number: a selection of 2 means the third entry, and a
// selection of 5 has no entry at all.
const char* dogs = R"(["@Dog0", "@Dog1", "@Dog2"])";
// The path starts exactly at Spot and runs 30 units along z. At the templates' speed of 4 that
// takes 7.5 seconds, so a dog checked a second or two after setting off is still on its way. The
// string ends in a comma and therefore needs another object after it.
const char* spot = R"({"name": "Spot", "transform": {"position": [3, 0, 7], "rotation": [0, 90, 0]}},
    {"name": "Path", "children": [{"name": "A", "transform": {"position": [3, 0, 7]}}, {"name": "B", "transform": {"position": [3, 0, 37]}}]},)";

struct DogScenes : CutsceneFixture {
  // The one dog the script made under /Cut.
  bw::Object* placed() const {
    // The result is dereferenced without a check, so a scene holding /Cut must be loaded first. An
    // inactive /Cut is found too, as the tests look it up before switching it on.
    bw::Object* cut = h->find("/Cut");
    for (const auto& c : cut->children())
      if (c->name().rfind("Dog", 0) == 0) return c.get();
    // Null means no dog has been placed yet, which the timing tests use to check the moment just
    // before placement.
    return nullptr;
  }
  int placed_count() const {
    int n = 0;
    for (const auto& c : h->find("/Cut")->children()) n += c->name().rfind("Dog", 0) == 0 ? 1 : 0;
    return n;
  }
  // The pieces must be empty or end in a comma, because the Cut object is appended right after
  // them. Cut is loaded inactive so that its script waits for the test to switch it on.
  void load_cut(const std::string& pieces, const std::string& script, int selected_dog = -1) {
    load(std::string(spot) + pieces + R"({"name": "Cut", "active": false, "components": [)" + script + "]}", dog_templates(),
         selected_dog);
  }
};

TEST_F(DogScenes, TheChosenDogIsPlacedAtTheSpawningTransformAndSetGoing) {
  struct Case {
    const char* type;
    int selected;  // -1: never chosen
    const char* name;
    const char* param;
  };
  // With -1 the first template is expected, so a player who never chose still gets a dog. The
  // other two cases check that the saved number picks the matching entry.
  for (const Case c : {Case{"eating_scene", -1, "Dog0", "Eating"}, Case{"eating_scene", 2, "Dog2", "Eating"},
                       Case{"sleeping_scene", 1, "Dog1", "Sit"}}) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.selected));
    load_cut("", std::string(R"({"type": ")") + c.type + R"(", "Mydogs": )" + dogs + R"(, "SpawningPosition": "/Spot"})",
             c.selected);
    activate("/Cut");
    // The two checks at 0.19 and 0.21 bracket a placement delay of 0.2 seconds: nothing just
    // before it, the dog just after.
    until(0.19);
    EXPECT_EQ(placed(), nullptr);
    until(0.21);
    bw::Object* d = placed();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name(), c.name);
    EXPECT_LT(glm::distance(d->position(), bw::Vec3(3, 0, 7)), 1e-4f);
    EXPECT_NEAR(d->euler().y, 90.0f, 1e-3f);
    EXPECT_TRUE(d->get<bw::Animator>()->get_bool(c.param));
  }
}

TEST_F(DogScenes, AChosenDogWithoutATemplateIsWarnedAboutAndNothingIsPlaced) {
  // Number 5 lies past the three templates. The count must stay at 0, so unlike an unset choice
  // this one does not fall back to the first dog.
  load_cut(
      "",
      std::string(R"({"type": "Cutscene_park", "Mydogs": )") + dogs + R"(, "SpawningPosition": "/Spot", "WayPoint": ["/Path"]})",
      5);
  activate("/Cut");
  until(1);
  EXPECT_EQ(placed_count(), 0);
}

TEST_F(DogScenes, PathScenesRunTheDogAlongItsOwnPath) {
  // The two paths lie far apart in x, at -20 and at 3, so the dog's x alone tells which one it
  // took. Dog 1 is selected, and entry 1 of the list is /Path.
  load_cut(
      R"({"name": "Other", "children": [{"name": "A", "transform": {"position": [-20, 0, 0]}}, {"name": "B", "transform": {"position": [-20, 0, 30]}}]},
              {"name": "Splash", "active": false}, {"name": "Shower", "active": false}, {"name": "Fade", "active": false},
              {"name": "Cam", "components": [{"type": "Camera"}]},)",
      std::string(R"({"type": "Cutscene_Dogbath", "Mydogs": )") + dogs + R"(, "SpawningPosition": "/Spot",
             "WayPoint": ["/Other", "/Path"], "wait1": 0.5, "wait2": 2, "wait3": 1, "Big_splash": "/Splash",
             "Shower": "/Shower", "fade_in_out": "/Fade", "Cutscene_camera": "/Cam"})",
      1);
  activate("/Cut");
  // The run starts after wait1, at 0.5, so the dog has been going for about a second. At speed 4
  // that puts it near z = 11, well past the 7.5 checked below.
  until(1.5);
  bw::Object* d = placed();
  ASSERT_NE(d, nullptr);
  auto* mover = d->get<bw::SplineMover>();
  EXPECT_TRUE(mover->enabled());
  EXPECT_TRUE(mover->moving());
  EXPECT_TRUE(d->get<bw::Animator>()->get_bool("StartRunning"));
  EXPECT_NEAR(d->position().x, 3.0f, 0.01f) << "dog 1 takes path 1";
  EXPECT_GT(d->position().z, 7.5f);
  // wait1 and wait2 add up to 2.5 seconds, when the run ends and the splash begins.
  until(2.51);
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(d->get<bw::Animator>()->get_bool("StartRunning"));
  EXPECT_TRUE(active("/Splash"));
  EXPECT_TRUE(active("/Fade"));
  // Kept for an exact comparison a second later: once the mover is off, nothing else may nudge the
  // dog.
  const bw::Vec3 stopped = d->position();
  // wait3 adds one more second, 0.5 + 2 + 1 = 3.5, and the splash gives way to the shower.
  until(3.51);
  EXPECT_EQ(d->position(), stopped);
  EXPECT_FALSE(active("/Splash"));
  EXPECT_TRUE(active("/Shower"));
  EXPECT_FALSE(active("/Cam"));
  EXPECT_FALSE(active("/Fade"));
}

TEST_F(DogScenes, TheHurtDogLiesDownAndItsBandageReplacesTheScratchesAtTheVet) {
  load_cut(R"({"name": "S1"}, {"name": "S2", "active": false}, {"name": "Old"}, {"name": "Boy"},)",
           std::string(R"({"type": "BandageScene", "Mydogs": )") + dogs + R"(, "SpawningPosition": "/Spot",
             "PreviousDog": "/Old", "Boy": "/Boy", "scene1": "/S1", "scene2": "/S2", "delay1": 1, "delay2": 1})");
  // Switched on directly, with no step in between, so that the next check sees the state before
  // the script's first frame.
  h->find("/Cut")->set_active(true);
  EXPECT_EQ(placed(), nullptr) << "on its first frame, not on activation";
  activate("/Cut");
  h->step();
  bw::Object* d = placed();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(active("/Old"));
  EXPECT_FALSE(h->find("/MainCamera")->get<bw::Camera>()->enabled());
  // The template's scratches behaviour is off, so visible scratches show that the scene enabled it
  // on the placed dog. It is given two frames to take effect.
  h->step(2);
  EXPECT_TRUE(active(d->path() + "/Scratches"));
  // Just past the template's delay of 0.5, when the swap is due.
  until(0.55);
  EXPECT_FALSE(active(d->path() + "/Scratches"));
  EXPECT_TRUE(active(d->path() + "/Bandage"));
  // The scene changes follow delay1 and then delay2, at 1 and 2 seconds. The level ends one second
  // after that, at 3.
  until(1.02);
  EXPECT_TRUE(active("/S2"));
  EXPECT_FALSE(active("/S1"));
  until(2.02);
  EXPECT_FALSE(active("/Boy"));
  EXPECT_FALSE(active("/GP_2"));
  EXPECT_EQ(completions(), 0) << "a second to go";
  until(3.05);
  EXPECT_EQ(completions(), 1);
}

// The six scripts that win the level: each calls the level end once, with its own delay.
TEST_F(DogScenes, ScratchesShowAndOnlyTheBandageFlagSwapsThemForTheBandage) {
  for (bool bandage : {false, true}) {
    SCOPED_TRACE(bandage ? "bandaged" : "hurt only");
    load(std::string(R"({"name": "Hurt", "active": false, "components": [{"type": "showScratches", "Scratches": "./Scratches",
           "bandage": "./Bandage", "delay": 0.5, "showBandage": )") +
         (bandage ? "true" : "false") +
         R"(}], "children": [{"name": "Scratches", "active": false}, {"name": "Bandage", "active": false}]})");
    activate("/Hurt");
    h->step(2);
    EXPECT_EQ(active("/Hurt/Scratches"), true);
    // A full second past the delay of 0.5, so in the unbandaged case the scratches have had ample
    // time to be swapped wrongly.
    until(1.5);
    EXPECT_EQ(active("/Hurt/Scratches"), !bandage);
    EXPECT_EQ(active("/Hurt/Bandage"), bandage);
  }
}

TEST_F(DogScenes, EveryWinningScriptEndsTheLevelOnceAtItsTime) {
  struct Case {
    const char* name;
    std::string pieces, script;
    double ends_at;  // seconds after activation (or the player's entry)
    bool hides_gp_2;
  };
  // Fields shared by several scripts. There is no comma at either end, so each user adds its own
  // on both sides.
  const std::string base = std::string(R"("Mydogs": )") + dogs + R"(, "SpawningPosition": "/Spot")";
  // The end times are the configured waits plus a fixed tail. BandageScene has 0.5 + 0.5 + 1, with
  // 0.01 more because it starts on its first frame; eating has 1.5 + 1; the shop has 1.5 + 1.5.
  // The plain object_handler ends right at the sum of its waits, 1.5, and the level5 one 2.5
  // seconds later. Training's -1 is a placeholder, replaced below once its commands have been
  // given.
  const Case cases[] = {
      {"BandageScene", "", R"({"type": "BandageScene", )" + base + R"(, "delay1": 0.5, "delay2": 0.5})", 2.0 + 0.01, true},
      {"CutSceneDogEating", "",
       std::string(R"({"type": "CutSceneDogEating", "dogs": )") + dogs +
           R"(, "SpawningPosition": "/Spot", "delayforEating": 1.5})",
       2.5, true},
      {"dog_shop_cutscene_handler",
       R"({"name": "S2", "active": false}, {"name": "S3", "active": false}, {"name": "Dog", "active": false},)",
       R"({"type": "dog_shop_cutscene_handler", )" + base + R"(, "Dog": "/Dog", "WayPointPath": "/Path",
          "scene2": "/S2", "scene3": "/S3", "SpawningPosition2": "/Spot", "SpawningPosition3": "/Spot",
          "wait1": 0.5, "wait2": 0.5, "wait3": 0.5, "checkFinal": true})",
       3.0, true},
      {"object_handler", R"({"name": "CutA", "active": false},)",
       R"({"type": "object_handler", "cut_scene": "/CutA", "wait1": 0.5, "wait2": 0.5, "wait3": 0.5, "isFinal": true})", 1.5,
       true},
      {"object_handler level5",
       R"({"name": "Gangster", "components": [{"type": "Animator"}, {"type": "SphereCollider", "is_trigger": true},
          {"type": "SplineMover", "path": "/Path", "speed": 1}]}, {"name": "GangCam", "active": false},)",
       R"({"type": "object_handler", "wait1": 0.5, "wait2": 0.5, "wait3": 0.5, "isFinal": true, "level5": true,
          "gangster": "/Gangster", "gangster_cam": "/GangCam"})",
       4.0, true},
      {"training_cutscene", "", R"({"type": "training_cutscene", )" + base + R"(})", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case loads its own scene, and the check for 0 completions below relies on the count
    // starting afresh with it.
    load_cut(c.pieces, c.script);
    const std::string type = c.name;
    // These scripts start from a contact with the player, so the object is made active and stepped
    // before the contacts are sent. The prefix test catches both object_handler cases, whose names
    // here are labels; the script type itself comes from the JSON.
    if (type.rfind("object_handler", 0) == 0 || type == "CutSceneDogEating") {
      h->find("/Cut")->set_active(true);
      h->step();
      activate("/Cut");
      ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Cut", "/Bush"));
      ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Cut", "/Player"));
      if (type == "object_handler") {  // its volume is off after the first entry; a late contact changes nothing
        ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Cut", "/Player"));
      }
    } else if (type == "BandageScene") {
      // The time is counted from activation, but this script does its first work on the frame that
      // follows.
      activate("/Cut");
      h->step();
    } else {
      activate("/Cut");
    }
    double ends_at = c.ends_at;
    if (type == "training_cutscene") {
      auto* t = h->find("/Cut")->get<training_cutscene>();
      // The panel opens about 2.2 seconds in, so commands can be given from here on.
      until(2.25);
      // Each command takes 3.5 seconds and must finish before the next is given. The clicks fall
      // at 2.25, 5.76 and 9.26, and the level ends half a second after the third is done, at about
      // 13.26. That is within the 0.03 allowed around the 13.25 computed below.
      for (int command : {1, 2, 3}) {
        t->object_clicked(command);
        t->ok_button_press();
        until(2.25 + command * 3.5 + 0.01);
      }
      ends_at = 2.25 + 3 * 3.5 + 0.5;
    }
    if (type == "object_handler level5") {
      // The three waits add up to 1.5. This stops just short of it to read the gangster's position
      // before he goes down.
      until(1.5 - 0.015);
      EXPECT_FALSE(active("/GangCam"));
      // His path runs along z, so following it leaves x alone. The 2 units expected in x come from
      // the script laying him down.
      const float x = h->find("/Gangster")->position().x;
      until(1.5 + 0.01);
      EXPECT_TRUE(active("/GangCam"));
      EXPECT_FALSE(h->find("/Gangster")->get<bw::SphereCollider>()->enabled());
      EXPECT_FALSE(h->find("/Gangster")->get<bw::SplineMover>()->moving());
      EXPECT_NEAR(h->find("/Gangster")->position().x, x + 2.0f, 0.05f);
      EXPECT_TRUE(animator("/Gangster")->get_bool("lying"));
    }
    // The end must fall within 0.03 seconds of the expected time, on either side.
    until(ends_at - 0.03);
    EXPECT_EQ(completions(), 0);
    until(ends_at + 0.03);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(active("/GP_2"), !c.hides_gp_2);
    // Four more seconds give a second, unwanted completion time to show up.
    until(ends_at + 4);
    EXPECT_EQ(completions(), 1);
  }
}

// A real component that is also a ForwardWalker, so the scene can find it through that interface
// and switch it on and off.
struct WalkerProbe : bw::Behaviour, ForwardWalker {};

TEST_F(DogScenes, AtThePetShopTheDogWalksInOnToTheCounterAndEatsThere) {
  // Counter, Bowl and CamSpot all have different positions, so where the dog and camera end up
  // tells which spawning field was used.
  load_cut(R"({"name": "S1"}, {"name": "S2", "active": false}, {"name": "S3", "active": false}, {"name": "Dog", "active": false},
              {"name": "Counter", "transform": {"position": [-4, 0, 2], "rotation": [0, 180, 0]}},
              {"name": "Bowl", "transform": {"position": [6, 0, -3]}},
              {"name": "CamSpot", "transform": {"position": [1, 2, 3], "rotation": [20, 0, 0]}},
              {"name": "ShopCam"},)",
           std::string(R"({"type": "dog_shop_cutscene_handler", "Mydogs": )") + dogs + R"(, "SpawningPosition": "/Spot",
             "Dog": "/Dog", "WayPointPath": "/Path", "scene1": "/S1", "scene2": "/S2", "scene3": "/S3",
             "SpawningPosition2": "/Counter", "SpawningPosition3": "/Bowl", "SpawningPosition4": "/CamSpot",
             "mycam": "/ShopCam", "wait1": 0.5, "wait2": 0.5, "wait3": 0.5})");
  activate("/Cut");
  // No step has run yet: this script turns off the main camera and places the dog during
  // activation itself.
  EXPECT_FALSE(h->find("/MainCamera")->get<bw::Camera>()->enabled());
  bw::Object* d = placed();
  ASSERT_NE(d, nullptr) << "the chosen dog replaces the scene's";
  // Added after the dog was placed, so the scene has to look the walker up when it needs it. It is
  // switched off here so that finding it on later proves the scene did that.
  auto* walker = d->add<WalkerProbe>();
  walker->set_enabled(false);
  auto* mover = d->get<bw::SplineMover>();
  EXPECT_FALSE(mover->enabled());
  // The three waits of 0.5 put the changes at 0.5, 1.0 and 1.5 seconds: walking on the path, then
  // walking forward in the second scene, then eating in the third.
  until(0.51);
  EXPECT_TRUE(mover->enabled());
  EXPECT_TRUE(d->get<bw::Animator>()->get_bool("StartWalking"));
  until(1.01);
  EXPECT_FALSE(active("/S1"));
  EXPECT_TRUE(active("/S2"));
  EXPECT_TRUE(walker->enabled());
  until(1.51);
  EXPECT_TRUE(active("/S3"));
  EXPECT_TRUE(d->active_self());
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(walker->enabled());
  EXPECT_FALSE(d->get<bw::Animator>()->get_bool("StartWalking"));
  EXPECT_TRUE(d->get<bw::Animator>()->get_bool("Eating"));
  EXPECT_LT(glm::distance(d->position(), bw::Vec3(6, 0, -3)), 1e-4f);
  EXPECT_LT(glm::distance(h->find("/ShopCam")->position(), bw::Vec3(1, 2, 3)), 1e-4f);
  // The same script with checkFinal ends the level at 3 seconds, so by 5 an unwanted ending would
  // have shown.
  until(5);
  EXPECT_EQ(completions(), 0) << "not the final scene";
  EXPECT_TRUE(active("/GP_2"));
}

struct TaskProbe : bw::Behaviour, LevelTaskListener {
  int shown = 0;
  void ShowTask() override { ++shown; }
};

TEST_F(DogScenes, AFoundObjectFiresOnceShowsTheNextClueAndAsksForTheNextTask) {
  // Each flag carries its own trailing comma, so the empty one leaves the JSON valid too. The
  // plain case asks for the next task; level4 and mode2 do not.
  for (const char* flag : {"", R"("level4": true,)", R"("mode2": true,)"}) {
    SCOPED_TRACE(flag);
    load(
        R"({"name": "On", "active": false}, {"name": "OffMe"}, {"name": "Next", "active": false}, {"name": "CutA", "active": false},
            {"name": "Cut", "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "is_trigger": true},
              {"type": "object_handler", )" +
        std::string(flag) + R"( "object_on": "/On", "object_off": "/OffMe", "next_trigger": "/Next",
               "cut_scene": "/CutA", "wait1": 1, "wait2": 1, "wait3": 0.5}],
             "children": [{"name": "Sparkle"}]})");
    auto* probe = h->world().create("Tasks")->add<TaskProbe>();
    LevelTaskListener::current = probe;
    h->step();
    activate("/Cut");
    ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Cut", "/Player"));
    // The second contact must change nothing. A script that fired twice would show up in the
    // probe's count, which has to be exactly 1 in the plain case.
    ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/Cut", "/Player"));
    // The found object disappears piece by piece, through its mesh, collider and children, while
    // its script goes on with the timed steps below.
    EXPECT_FALSE(h->find("/Cut")->get<bw::MeshRenderer>()->enabled());
    EXPECT_FALSE(h->find("/Cut")->get<bw::BoxCollider>()->enabled());
    EXPECT_FALSE(active("/Cut/Sparkle"));
    // The cutscene comes on at 0.5, which matches wait3, so that wait runs first. The next two
    // steps follow at 1.5 and 2.5, one second apart for wait1 and wait2.
    until(0.51);
    EXPECT_TRUE(active("/CutA"));
    EXPECT_FALSE(active("/OffMe"));
    until(1.51);
    EXPECT_TRUE(active("/On"));
    EXPECT_TRUE(active("/Next"));
    until(2.51);
    EXPECT_FALSE(active("/CutA"));
    EXPECT_EQ(probe->shown, std::string(flag).empty() ? 1 : 0);
    until(6);
    EXPECT_EQ(completions(), 0);
    // The probe belongs to this case's scene, so the shared pointer is cleared before the next
    // case loads another.
    LevelTaskListener::current.reset();
  }
}

TEST_F(DogScenes, TrainingTakesOneCommandAtATimeAndTheThirdWalksTheDogOff) {
  load_cut(R"({"name": "Panel", "active": false, "children": [{"name": "B0", "components": [{"type": "Button"}]},
              {"name": "B1", "components": [{"type": "Button"}]}, {"name": "B2", "components": [{"type": "Button"}]}]},
              {"name": "Ok", "active": false}, {"name": "Walker"}, {"name": "WalkCam"},
              {"name": "Boy", "components": [{"type": "Animator"}]},)",
           std::string(R"({"type": "training_cutscene", "Mydogs": )") + dogs + R"(, "SpawningPosition": "/Spot",
             "objects_imgs": ["/Panel/B0", "/Panel/B1", "/Panel/B2"], "Dialoge_panel": "/Panel", "ok_btn": "/Ok",
             "Main_Character": "/Walker", "Main_Camera": "/WalkCam", "anim_boy": "/Boy", "WayPoint": "/Path"})");
  activate("/Cut");
  until(0.21);
  EXPECT_FALSE(active("/Walker"));
  EXPECT_FALSE(active("/WalkCam"));
  ASSERT_NE(placed(), nullptr);
  EXPECT_FALSE(active("/Panel"));
  // The panel opens two seconds after the dog is placed.
  until(2.21);
  EXPECT_TRUE(active("/Panel"));
  auto* t = h->find("/Cut")->get<training_cutscene>();
  bw::Animator* dog = placed()->get<bw::Animator>();
  bw::Animator* boy = animator("/Boy");

  // Choosing a command just brings up the OK button; pressing OK starts it. The boy acts at once,
  // the dog follows about a second later, and both stop at 3.5 seconds.
  t->object_clicked(2);
  EXPECT_TRUE(active("/Ok"));
  t->ok_button_press();
  const double start = now();
  EXPECT_TRUE(boy->get_bool("Sit"));
  EXPECT_FALSE(dog->get_bool("Sit"));
  h->run(1.01);
  EXPECT_TRUE(dog->get_bool("Sit"));
  EXPECT_FALSE(placed()->get<bw::SplineMover>()->moving()) << "only the third command walks";
  while (now() - start < 3.51) h->step();
  EXPECT_FALSE(dog->get_bool("Sit"));
  EXPECT_FALSE(boy->get_bool("Sit"));
  EXPECT_FALSE(active("/Ok"));
  // After the first command only the first button can be chosen.
  EXPECT_TRUE(h->find("/Panel/B0")->get<bw::Button>()->interactable);
  // Command 2 was the one given, yet B0 stays open. What can be chosen next depends on how many
  // commands are done, not on which.
  EXPECT_FALSE(h->find("/Panel/B1")->get<bw::Button>()->interactable);
  EXPECT_FALSE(h->find("/Panel/B2")->get<bw::Button>()->interactable);

  t->object_clicked(7);
  t->ok_button_press();  // no such command: counted, nothing shown
  // The count went from 1 to 2 although nothing was played, so the next command is the third and
  // walks the dog off.
  EXPECT_EQ(t->count, 2);
  t->object_clicked(3);
  t->ok_button_press();
  EXPECT_FALSE(active("/Panel"));
  EXPECT_TRUE(boy->get_bool("StartWalking"));
  h->run(1.01);
  EXPECT_TRUE(placed()->get<bw::SplineMover>()->moving());
  // With the 1.01 seconds already run this makes 4.06. The command lasts 3.5 and the level ends
  // 0.5 later, at 4.0.
  h->run(2.5 + 0.5 + 0.05);
  EXPECT_EQ(completions(), 1);
}

TEST_F(DogScenes, FootprintsLightPairByPairRoundAndRound) {
  std::string prints;
  // Four footprints make two pairs, the fewest that can show the light moving on and coming back.
  for (int i = 0; i < 4; ++i)
    prints += R"({"name": "F)" + std::to_string(i) + R"(", "components": [{"type": "MeshRenderer", "material": "normal"}]},)";
  // Even entries use matLeft and odd ones matRight; in each list the plain material comes first
  // and the lit one second.
  load(prints + R"({"name": "Cut", "active": false, "components": [{"type": "footprints_blinking",
        "footprints": ["/F0", "/F1", "/F2", "/F3"], "matLeft": ["left", "left_lit"], "matRight": ["right", "right_lit"]}]},
        {"name": "Empty", "active": false, "components": [{"type": "footprints_blinking"}]})");
  auto mat = [&](int i) { return h->find("/F" + std::to_string(i))->get<bw::MeshRenderer>()->material; };
  activate("/Cut");
  // Checked without a step, so the first pair lights on activation. The second pair still has its
  // own material, as it has not had a turn.
  EXPECT_EQ(mat(0), "left_lit");
  EXPECT_EQ(mat(1), "right_lit");
  EXPECT_EQ(mat(2), "normal");
  // The light moves on every 0.35 seconds, so the second pair is lit here and the first again at
  // 0.70. A pair that has had its turn goes to the plain left and right materials, not back to
  // "normal".
  until(0.36);
  EXPECT_EQ(mat(0), "left");
  EXPECT_EQ(mat(1), "right");
  EXPECT_EQ(mat(2), "left_lit");
  EXPECT_EQ(mat(3), "right_lit");
  until(0.71);
  EXPECT_EQ(mat(0), "left_lit") << "round again from the first pair";
  EXPECT_EQ(mat(2), "left");
  // Switching the object off stops the blinking but restores nothing, so the prints keep the
  // materials they had at that moment.
  activate("/Cut", false);
  until(2);
  EXPECT_EQ(mat(0), "left_lit") << "stopped where it was";
  activate("/Empty");  // nothing to light: ends instead of spinning
  h->step(3);
}

}  // namespace
}  // namespace brightwood::test
