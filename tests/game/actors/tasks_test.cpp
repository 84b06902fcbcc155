// Carrying and the action zones, and the pet's and the world's small tasks.
#include "game/actors/ActivatePickUpButton.hpp"
#include "game/actors/ActvieDogEnable.hpp"
#include "game/actors/CollisionHandler.hpp"
#include "game/actors/Collison_count.hpp"
#include "game/actors/PickUpObject.hpp"
#include "game/actors/PlayerController.hpp"
#include "game/cutscenes/showScratches.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/actors/actor_fixture.hpp"

namespace brightwood::test {
namespace {

struct PetAndWorldTasks : ActorScene {
  bw::Animator* anim(const std::string& path) const { return get<bw::Animator>(path); }
};

// A scene fragment rather than a whole scene: it has no trailing comma, so each test appends
// further objects that begin with one. The Hand sits 1 up and 0.4 ahead of the Walker, while the
// Box starts far off at (9, 0, 9) turned by 30 degrees, so a test can tell a carried box from one
// left lying. It is a plain pointer, hence the std::string around it wherever a literal is added.
const char* zones = R"(
  {"name": "Walker", "components": [{"type": "Animator"}, {"type": "PickUpObject", "pickUpPoint": "./Hand", "pickUpObject": "/Box"}],
   "children": [{"name": "Hand", "transform": {"position": [0, 1, 0.4]}}]},
  {"name": "Box", "transform": {"position": [9, 0, 9], "rotation": [0, 30, 0]}})";

// Runs a table of zone tags through one walker. The scene is loaded afresh for each tag, so a
// trigger or bool set by one zone can't make the next one pass.
TEST_F(PetAndWorldTasks, ActionZonesPlayTheirAnimationByTag) {
  // One zone tag and the single animator parameter it must set: a row fills in either the trigger
  // or the bool and leaves the other null, and the loop skips the null one. Tag and parameter
  // often differ, if only in case: "babySitting" sets "babysitting", "floorPickup" fires
  // "floorPick", and "Serve" fires "TablePickUp".
  struct Case {
    const char* tag;
    const char* trigger;  // or null
    const char* bool_name;
    bool value;
  };
  const Case cases[] = {
      {"PickUpBaby", "PickUpBaby", nullptr, false},
      {"WakeUp", "WakeUp", nullptr, false},
      {"Cooking", "Cooking", nullptr, false},
      {"TrayIdle", "TrayIdle", nullptr, false},
      {"Slide", nullptr, "slide", true},
      {"babySitting", nullptr, "babysitting", true},
      {"floorPickup", "floorPick", nullptr, false},
      {"pickup", "PickUp", nullptr, false},
      {"Serve", "TablePickUp", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    load(std::string(zones) + R"(, {"name": "Zone", "tag": ")" + c.tag + R"("})");
    frames(1);
    enter("/Walker", "/Zone");
    if (c.trigger != nullptr) {
      EXPECT_TRUE(anim("/Walker")->get_trigger(c.trigger));
    }
    if (c.bool_name != nullptr) {
      EXPECT_EQ(anim("/Walker")->get_bool(c.bool_name), c.value);
    }
  }
  // The counter-check: the same walker in a zone whose tag is not in the table gets no "PickUp"
  // trigger.
  load(std::string(zones) + R"(, {"name": "Zone", "tag": "Untagged"})");
  frames(1);
  enter("/Walker", "/Zone");
  EXPECT_FALSE(anim("/Walker")->get_trigger("PickUp"));
}

// The second zone is entered 0.3 s after the first, while the first one's delayed step is still
// pending, so the two waits overlap. At the first check only 0.35 s have passed since the table,
// so a wait restarted by the second entry would have run just that long.
TEST_F(PetAndWorldTasks, DelayedServeStepsRunEachOnItsOwnClock) {
  load(std::string(zones) + R"(, {"name": "Serve", "tag": "Serve"}, {"name": "Table", "tag": "TablePickUp"},
       {"name": "Hold", "tag": "holdingBaby"}, {"name": "Slide", "tag": "Slide"}, {"name": "Drop", "tag": "drop"})");
  frames(1);
  enter("/Walker", "/Serve");
  seconds(0.3);
  enter("/Walker", "/Table");
  seconds(0.35);  // 0.65 after the first
  EXPECT_TRUE(anim("/Walker")->get_bool("Serve"));
  seconds(1.1);  // 1.45 after the second
  EXPECT_FALSE(anim("/Walker")->get_bool("Serve"));

  // The slide is entered first so that "slide" is already true when the holding zone has to clear
  // it.
  enter("/Walker", "/Slide");
  enter("/Walker", "/Hold");
  EXPECT_TRUE(anim("/Walker")->get_bool("holdingBaby"));
  EXPECT_FALSE(anim("/Walker")->get_bool("slide"));
  // Sets "slide" again, since the holding zone cleared it; otherwise the last check would have no
  // true value for drop to leave alone.
  enter("/Walker", "/Slide");
  enter("/Walker", "/Drop");
  EXPECT_FALSE(anim("/Walker")->get_bool("holdingBaby"));
  EXPECT_TRUE(anim("/Walker")->get_bool("slide")) << "drop leaves the slide alone";
}

// Covers two pieces in one scene: the zone that shows and hides the grab button, then the walker's
// own carrying, which is called directly and doesn't go through that button.
TEST_F(PetAndWorldTasks, GrabbingCarriesTheObjectAtTheHandFromHalfASecondAfterTheFirstPress) {
  load(std::string(zones) + R"(, {"name": "Zone", "components": [{"type": "ActivatePickUpButton", "grab": "/Grab"}]},
       {"name": "Grab", "active": false}, {"name": "Crate", "tag": "PickUp"}, {"name": "Other"})");
  frames(1);
  enter("/Zone", "/Crate");
  EXPECT_TRUE(h->active("/Grab"));
  leave("/Zone", "/Other");
  EXPECT_FALSE(h->active("/Grab")) << "any leaving collider hides it";

  auto* p = get<PickUpObject>("/Walker");
  p->PickUpObjects();
  seconds(0.2);
  // A second press during the wait must not restart it. Counted from the first press, the checks
  // fall at 0.45 s (not yet carrying) and 0.55 s (carrying); half a second from this press would
  // end only at 0.7 s and fail the later check.
  p->PickUpObjects();
  EXPECT_TRUE(anim("/Walker")->get_trigger("PickUp"));
  seconds(0.25);
  EXPECT_FALSE(p->pickUpCheck);
  seconds(0.1);
  EXPECT_TRUE(p->pickUpCheck);
  // The walker is not turned, so the hand lands at (2, 0, -3) + (0, 1, 0.4) = (2, 1, -2.6), and
  // the box must be there after a single frame.
  find("/Walker")->set_position({2, 0, -3});
  frames(1);
  EXPECT_LT(glm::distance(find("/Box")->position(), bw::Vec3(2, 1, -2.6f)), 1e-4f);
  EXPECT_NEAR(find("/Box")->euler().y, 30.0f, 1e-3f) << "its rotation stays";
}

// The first stray starts visible and the second hidden, so the swap can be seen from both sides.
// The slider, the bark button and the sound all start off, so finding them on later proves that
// the zone switched them.
const char* bark_zone = R"(
  {"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler", "level_complete": "#done",
    "totalLevels_Parent_mode3": "#levels3"}]},
  {"name": "Levels", "id": "levels3", "children": [{"name": "Start", "active": false}, {"name": "Level1"}]},
  {"name": "Done", "id": "done", "active": false},
  {"name": "Stray"}, {"name": "Stray2", "active": false}, {"name": "BarkButton", "active": false},
  {"name": "BarkSound", "components": [{"type": "AudioSource", "enabled": false, "play_on_awake": false}]},
  {"name": "Slider", "active": false, "components": [{"type": "Image"}],
   "children": [{"name": "Fill", "components": [{"type": "Image", "fill_method": "horizontal"}]}]},
  {"name": "Zone", "components": [{"type": "Dogrun", "StrayDog": "/Stray", "StrayDog2": "/Stray2",
    "Barking_btn": "/BarkButton", "barking_sound": "/BarkSound", "Frighten_slider": "/Slider"}]},
  {"name": "Bark", "tag": "bark"})";

// Follows one level from the first bark to its end: the bar fills, the first stray gives way to
// the second, and the level completes once although two run-aways are started.
TEST_F(PetAndWorldTasks, ThirtyFourBarksFillTheBarAndTheNextSendsTheStrayOff) {
  GameConstants::Mode3 = true;
  load(bark_zone);
  h->prefs().set_int(Keys::Selected_level_mode3, 1);
  // The count of barks below only holds from an empty bar, and the scene gives the fill image no
  // amount, so it is zeroed here before the first contact.
  get<bw::Image>("/Slider/Fill")->set_fill_amount(0);
  enter("/Zone", "/Bark");
  EXPECT_TRUE(h->active("/Slider"));
  EXPECT_TRUE(h->active("/BarkButton"));
  EXPECT_TRUE(get<bw::AudioSource>("/BarkSound")->enabled());
  leave("/Zone", "/Bark");
  EXPECT_FALSE(h->active("/BarkButton"));
  EXPECT_FALSE(get<bw::AudioSource>("/BarkSound")->enabled());
  enter("/Zone", "/Bark");  // the filling stays from before
  // Entering counts as a bark too: the two entries above and the 32 stays for i = 2 to 33 make 34.
  // The contact after the loop is the 35th, and only that one hides the stray.
  for (int i = 2; i < 34; ++i) ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_stay, "/Zone", "/Bark"));
  EXPECT_EQ(get<bw::Image>("/Slider/Fill")->fill_amount(), 1.0f);
  EXPECT_TRUE(h->active("/Stray"));
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_stay, "/Zone", "/Bark"));
  EXPECT_FALSE(h->active("/Stray"));
  EXPECT_FALSE(h->active("/Slider"));
  seconds(1.05);
  EXPECT_TRUE(h->active("/Stray2"));
  // This starts 1.05 s after the first run-away, so its completion report falls due that much
  // later than the first one's.
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_stay, "/Zone", "/Bark"));  // another run-away
  seconds(5.6);  // the run-away's 5 s, then the completion's own half second
  EXPECT_TRUE(h->active("/Done"));
  // Leaves time for the second run-away's report to arrive before the journal is counted; counting
  // at once could miss a duplicate.
  seconds(2);
  int completions = 0;
  // rfind with position 0 can match only at the very start, so this tests whether the text begins
  // with "completed", and whatever follows that word doesn't matter.
  for (const auto& e : bw::journal_entries())
    if (e.kind == "level" && e.text.rfind("completed", 0) == 0) ++completions;
  EXPECT_EQ(completions, 1) << "later reports are ignored by the level end";
}

// Vase and Lamp are made to differ: the vase has a reward of 40 and an audio source, the lamp has
// neither. The order of Tasks matters as well, because the test reads them by index: 0 is
// Break_Vase and 1 is Break_lamp.
const char* destruction = R"(
  {"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler", "Total_Coins": "#total",
    "Level_Coins": "#level", "Slogan_panel": "#slogans", "Slogans": "/SloganTemplate"}]},
  {"name": "Total", "id": "total", "components": [{"type": "Text"}]},
  {"name": "Level", "id": "level", "components": [{"type": "Text"}]},
  {"name": "Slogans", "id": "slogans"},
  {"name": "SloganTemplate", "active": false, "components": [{"type": "Image"}]},
  {"name": "CoinPanel"}, {"name": "Coin", "active": false},
  {"name": "Model", "components": [{"type": "Level_Model_Destruction", "Tasks": [
    {"taskType": "Break_Vase", "Target": 5}, {"taskType": "Break_lamp", "Target": 5}]}]},
  {"name": "Dog", "components": [{"type": "CollisionHandler", "Coin_Anim": "/Coin", "Coin_Panel": "/CoinPanel"}]},
  {"name": "Vase", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "ObjectType", "task_Type": "Break_Vase", "Reward": 40},
    {"type": "AudioSource", "clip": "bark", "play_on_awake": false}], "children": [{"name": "Whole"}]},
  {"name": "Lamp", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "ObjectType", "task_Type": "Break_lamp"}],
   "children": [{"name": "Whole"}]})";

// Breaks a rewarded thing twice and an unrewarded one once, and tells apart three sums: the total
// shown (540), the coins of this level (40) and the stored balance, which stays at 500.
TEST_F(PetAndWorldTasks, BreakingThingsCountsTasksAndPaysRewardsOnTopOfTheCoinBalance) {
  load(destruction);
  EXPECT_EQ(get<CollisionHandler>("/Dog")->totalCoins, 0) << "a fresh install has no coins";
  // A balance saved from earlier plays: the total starts there.
  h->prefs().set_int(Keys::totalCoins_Earned, 500);
  // The component was loaded while no coins were stored. Switching it off and on runs its enabling
  // again with the 500 in place, which the expected 540 depends on.
  get<CollisionHandler>("/Dog")->set_enabled(false);
  get<CollisionHandler>("/Dog")->set_enabled(true);
  // Hands the contact straight to the dog, with the thing and its own BoxCollider filled in, so no
  // bodies have to move to touch. The path must name an object that is in the scene.
  auto contact = [&](const std::string& thing) {
    bw::Object* o = find(thing);
    h->world().dispatch_contact(bw::ContactPhase::trigger_enter, *find("/Dog"),
                                bw::Contact{o, o->get<bw::BoxCollider>(), nullptr});
  };
  contact("/Vase");
  // Delivered by hand, so it reaches the dog even though the vase has been hit already. Paid
  // twice, the vase would show 580 and 80 instead of 540 and 40, and add a second slogan.
  contact("/Vase");
  // Looks the task up anew on each call, so it gives the current count and not one from before a
  // contact.
  auto hits = [&](int task) { return get<Level_Model_Destruction>("/Model")->Tasks[static_cast<std::size_t>(task)].currentTask; };
  EXPECT_EQ(hits(0), 1) << "each object counts once";
  EXPECT_EQ(hits(1), 0);
  EXPECT_EQ(h->text("/Total"), "540");
  EXPECT_EQ(h->text("/Level"), "40");
  EXPECT_EQ(find("/CoinPanel")->child_count(), 1u);
  EXPECT_EQ(find("/Slogans")->child_count(), 1u);
  EXPECT_TRUE(get<bw::AudioSource>("/Vase")->is_playing());
  EXPECT_FALSE(get<bw::BoxCollider>("/Vase")->enabled());
  // At this scale 0.6 s of real time are only 0.0006 s of game time, so a clean-up waiting on the
  // scaled clock would not have come by the check. The scale goes back to 1 before the lamp is
  // hit.
  h->world().time().time_scale = 0.001;  // the clean-up is in real time
  seconds(0.6);
  EXPECT_FALSE(h->active("/Vase/Whole"));
  h->world().time().time_scale = 1;

  // The lamp still counts for its task and brings a slogan, but adds no coin and leaves the total
  // alone; unlike the vase's, its collider stays on.
  contact("/Lamp");
  EXPECT_EQ(hits(1), 1);
  EXPECT_EQ(find("/Slogans")->child_count(), 2u) << "a slogan still";
  EXPECT_EQ(find("/CoinPanel")->child_count(), 1u) << "no coins for reward 0";
  EXPECT_TRUE(get<bw::BoxCollider>("/Lamp")->enabled());
  EXPECT_EQ(h->text("/Total"), "540");
  // The fallback of -1 keeps a missing key from passing for a stored balance.
  EXPECT_EQ(h->prefs().get_int(Keys::totalCoins_Earned, -1), 500) << "stored only when the level completes";
  EXPECT_EQ(get<Gameplay_Script_Handler>("/GameplayController")->earned_coins, 40) << "what the level pays then";
}

// Five entries by the dog stop at a count of 3, and the total is that count times Destroy_point: 3
// x 10 = 30. The line's text is compared exactly, with its trailing space.
TEST_F(PetAndWorldTasks, HitCounterCountsUpToItsMaximum) {
  load(R"({"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler", "Total_count_collisons": "#line",
            "Main_Total_count_collisons": "#total"}]},
          {"name": "Line", "id": "line", "components": [{"type": "Text"}]},
          {"name": "Total", "id": "total", "components": [{"type": "Text"}]},
          {"name": "Dog", "tag": "Player"}, {"name": "Cat"},
          {"name": "Bin", "components": [{"type": "Collison_count", "Destroy_point": 10}]})");
  for (int i = 0; i < 5; ++i) enter("/Bin", "/Dog");
  enter("/Bin", "/Cat");
  EXPECT_EQ(get<Collison_count>("/Bin")->Count, 3);
  EXPECT_TRUE(get<Collison_count>("/Bin")->isDestroyed);
  EXPECT_EQ(h->text("/Line"), "Bin 3 X ");
  EXPECT_EQ(h->text("/Total"), "30");
}

// The win text starts as "x" so that its clearing at the start can be seen. Gravity is off because
// the scene has no ground; a falling ball would spoil the later check for a velocity of exactly
// zero.
TEST_F(PetAndWorldTasks, RollingBallCountsPickUpsAndWinsAfterEleven) {
  load(R"({"name": "Count", "components": [{"type": "Text"}]}, {"name": "Win", "components": [{"type": "Text", "text": "x"}]},
          {"name": "Ball", "components": [{"type": "Rigidbody", "use_gravity": false}, {"type": "SphereCollider"},
            {"type": "PlayerController", "speed": 10, "countText": "/Count", "winText": "/Win"}]})");
  frames(1);
  EXPECT_EQ(h->text("/Count"), "Count: 0");
  EXPECT_EQ(h->text("/Win"), "");
  // The win needs more than eleven: after the eleventh coin (i = 10) the text is still empty, and
  // the twelfth (i = 11) brings it up.
  for (int i = 0; i < 12; ++i) {
    bw::Object* o = h->world().create("Coin" + std::to_string(i));
    // The tag has to be on the new coin before the contact, since a pick-up is known by it.
    o->set_tag("Pick Up");
    enter("/Ball", "/Coin" + std::to_string(i));
    EXPECT_FALSE(o->active_self());
    EXPECT_EQ(h->text("/Win"), i < 11 ? "" : "You Win!");
  }
  EXPECT_EQ(h->text("/Count"), "Count: 12");

  auto* ball = get<PlayerController>("/Ball");
  h->set_axis("Vertical", 1);
  frames(6);
  EXPECT_EQ(get<bw::Rigidbody>("/Ball")->velocity(), bw::Vec3(0)) << "no button held";
  // The stick alone did nothing; it needs the button's forward value as well. The count is already
  // 12 here, so a won ball still rolls when told to.
  ball->forward(1);
  frames(6);
  EXPECT_GT(get<bw::Rigidbody>("/Ball")->velocity().z, 0.5f);
}

// Lets the two endings overlap. Counted from the catch, the escape comes at 1.5 s, the catch
// reports at 2 s and the level completes at 3 s; the escape's own 2 s run out only at 3.5 s, when
// the level is already decided.
TEST_F(PetAndWorldTasks, CatCaughtWinsAndCatEscapedFailsAfterItsOwnTwoSeconds) {
  GameConstants::Mode3 = true;
  load(R"({"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler", "gp_3": "#gp3",
            "level_complete": "#done", "level_fail": "#failed", "totalLevels_Parent_mode3": "#levels3"}]},
          {"name": "Levels", "id": "levels3", "children": [{"name": "Start", "active": false}, {"name": "Level1"}]},
          {"name": "GP3", "id": "gp3"}, {"name": "Done", "id": "done", "active": false},
          {"name": "Failed", "id": "failed", "active": false},
          {"name": "Dog", "tag": "Player"}, {"name": "Rival", "tag": "Opponent"},
          {"name": "Cat", "components": [{"type": "Animator"}]},
          {"name": "Catch", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "Cat_caught", "Cat": "/Cat"}]},
          {"name": "Escape", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "Cat_Escaped", "Cat": "/Cat"}]})");
  h->prefs().set_int(Keys::Selected_level_mode3, 1);
  enter("/Catch", "/Dog");
  EXPECT_FALSE(h->active("/GP3"));
  EXPECT_FALSE(get<bw::BoxCollider>("/Catch")->enabled());
  EXPECT_TRUE(get<bw::Animator>("/Cat")->get_trigger("Caught"));
  seconds(1.5);
  // The escape is set off by the object tagged Opponent, the catch by the one tagged Player. It
  // falls inside the catch's 2 s wait, so both are pending at once.
  enter("/Escape", "/Rival");
  EXPECT_FALSE(get<bw::Animator>("/Cat")->enabled());
  seconds(1.6);  // the catch's 2 s and the completion's 1 s have passed
  EXPECT_TRUE(h->active("/Done"));
  EXPECT_FALSE(h->active("/Failed"));
  // Takes the clock to 3.6 s, just past the end of the escape's wait; the check before it, at 3.1
  // s, was still too early to show what the escape does.
  seconds(0.5);
  EXPECT_FALSE(h->active("/Failed")) << "the escape reports too, but the level has ended";
}

// Several unrelated behaviours share one scene, each with its own objects. They run one after
// another on the same clock, so a wait in one block also moves time on for the others.
TEST_F(PetAndWorldTasks, SmallWorldBehaviours) {
  load(R"({"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler", "thirdPersonControl": "#tp"}]},
          {"name": "TP", "id": "tp"}, {"name": "Player", "tag": "Player"}, {"name": "Leaf"},
          {"name": "Bone", "components": [{"type": "Bone_collect"}]},
          {"name": "Plant", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "DestroyPlantTrigger"}]},
          {"name": "VacuumButton", "active": false}, {"name": "Vacuum", "components": [{"type": "VaccumOnOff", "VacuumButton": "/VacuumButton"}]},
          {"name": "Spray", "active": false},
          {"name": "Tap", "components": [{"type": "MeshRenderer", "mesh": "box"}, {"type": "WaterTrigger", "SprayWater": "/Spray"}]},
          {"name": "Parent", "transform": {"position": [10, 0, 0]}},
          {"name": "Ball", "active": false, "transform": {"position": [1, 2, 3]},
           "components": [{"type": "Ball_throw"}, {"type": "Change_parent", "enabled": false, "delay": 0.5, "new_parent": "/Parent"},
                          {"type": "SplineMover", "enabled": false, "points": [[1, 2, 3], [1, 2, 30]], "move_to_path": true}]},
          {"name": "Walker", "components": [{"type": "Animator"}, {"type": "walk_control", "anim": "/Walker"}]})");
  enter("/Bone", "/Leaf");
  enter("/Bone", "/Player");
  // With the next wait this brackets the bone's delay: still there at 0.9 s, gone by 1.1 s.
  seconds(0.9);
  EXPECT_TRUE(h->active("/Bone"));
  seconds(0.2);
  EXPECT_FALSE(h->active("/Bone"));

  // The leaf carries no tag, and its entry is enough to set the plant off.
  enter("/Plant", "/Leaf");
  seconds(2.05);
  EXPECT_FALSE(get<bw::BoxCollider>("/Plant")->enabled());

  enter("/Vacuum", "/Player");
  EXPECT_TRUE(h->active("/VacuumButton"));
  enter("/Tap", "/Player");
  // Index 0 goes by position, so this check depends on the order in which the tap's components are
  // listed.
  EXPECT_FALSE(find("/Tap")->behaviours()[0]->enabled());
  EXPECT_FALSE(h->active("/TP"));
  EXPECT_TRUE(h->active("/Spray"));
  // The spray over, the controls back: stepping onto the tap again keeps them.
  find("/TP")->set_active(true);
  enter("/Tap", "/Player");
  EXPECT_TRUE(h->active("/TP"));

  // The ball is inactive in the scene, so its waits count from here and not from the load. The
  // throw switches the spline on between 1.7 s and 1.9 s.
  find("/Ball")->set_active(true);
  seconds(1.7);
  EXPECT_FALSE(get<bw::SplineMover>("/Ball")->enabled());
  seconds(0.2);
  EXPECT_TRUE(get<bw::SplineMover>("/Ball")->moving());
  // Change_parent has a delay of 0.5 s but the ball has no parent at 1.9 s: the delay counts from
  // the throw, not from the ball's activation, which would have moved it long before.
  EXPECT_EQ(find("/Ball")->parent(), nullptr);
  seconds(0.55);
  EXPECT_EQ(find("/Parent/Ball") != nullptr, true) << "re-parented after its delay";

  // The stored flag is the only input here, and one frame is enough for it to reach the animator.
  // "walking" and "idle" must swap together, so both are checked each way.
  h->prefs().set_int(Keys::ispressing, 1);
  frames(1);
  EXPECT_TRUE(get<bw::Animator>("/Walker")->get_bool("walking"));
  EXPECT_FALSE(get<bw::Animator>("/Walker")->get_bool("idle"));
  h->prefs().set_int(Keys::ispressing, 0);
  frames(1);
  EXPECT_FALSE(get<bw::Animator>("/Walker")->get_bool("walking"));
  EXPECT_TRUE(get<bw::Animator>("/Walker")->get_bool("idle"));
}

}  // namespace
}  // namespace brightwood::test

namespace brightwood::test {
namespace {

// The chosen dog comes from a list of templates under an inactive parent and must end up under the
// vet, visible, at the spot, lying down and bandaged.
TEST_F(PetAndWorldTasks, TheInjuredDogLiesAtItsSpotWithABandage) {
  load(R"({"name": "Templates", "active": false, "children": [
            {"name": "DogA", "components": [{"type": "Animator"}]},
            {"name": "DogB", "components": [{"type": "Animator"}, {"type": "showScratches", "enabled": false}]}]},
          {"name": "Spot", "transform": {"position": [4, 0, -2], "rotation": [0, 120, 0]}},
          {"name": "Vet", "components": [{"type": "ActvieDogEnable", "Mydogs": ["/Templates/DogA", "/Templates/DogB"],
            "SpawningPosition": "/Spot"}]})");
  // Picks index 1 of Mydogs, which is DogB. It is set before the first frame, in which the dog is
  // put in place.
  h->prefs().set_int(Keys::SelectedDog, 1);
  frames(1);
  bw::Object* dog = h->find("/Vet/DogB");
  ASSERT_NE(dog, nullptr);
  // Checked through the whole hierarchy, because a dog still under the inactive Templates object
  // would be hidden even if active itself.
  EXPECT_TRUE(dog->active_in_hierarchy());
  EXPECT_LT(glm::distance(dog->position(), bw::Vec3(4, 0, -2)), 1e-4f);
  EXPECT_NEAR(dog->euler().y, 120.0f, 1e-3f);
  EXPECT_TRUE(dog->get<bw::Animator>()->get_bool("Lie2"));
  EXPECT_TRUE(dog->get<showScratches>()->showBandage);
  // The component is disabled in the template, so being enabled here shows that it was switched on
  // for this dog.
  EXPECT_TRUE(dog->get<showScratches>()->enabled());
  EXPECT_EQ(get<ActvieDogEnable>("/Vet")->Mydog.get(), dog);
}

}  // namespace
}  // namespace brightwood::test
