// Destruction task lists, and parking spots and waypoints with the car and on foot.
#include "game/gameplay/EventManager.hpp"
#include "game/levels/LevelTaskHandler.hpp"
#include "game/levels/Level_Model.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/Task_Model.hpp"
#include "levels_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace brightwood::test {
namespace {

using Tasks = LevelsFixture;

// The subscription has to be in place before load, because the model announces its list while the
// level loads and a later listener would miss it. The texts are copied out inside the callback, so
// the check does not depend on the list still existing.
TEST_F(Tasks, TheListIsAnnouncedWithTheTextsOfItsKinds) {
  std::vector<std::string> announced;
  EventManager::onObjectiveInitialized.subscribe(h->world().create("Panel")->add<bw::Behaviour>(),
                                                 [&](std::vector<Task_Model>& list) {
                                                   for (const auto& t : list) announced.push_back(t.objectiveText);
                                                 });
  load(2, R"({"components": [{"type": "Level_Model_Destruction", "Tasks": [
      {"taskType": "Break_Boxes", "Target": 2}, {"taskType": "Pop_Balloon", "Target": 1},
      {"taskType": "Hit_dustbin", "Target": 3}]}]})");
  EXPECT_EQ(announced, (std::vector<std::string>{"Break the boxes", "Pop Balloons", "Hit Dustbins"}));
  // 18 stands for a kind without a text: the lookup gives an empty string instead of failing.
  EXPECT_EQ(task_text(static_cast<Task_Type>(18)), "");
}

// Uses two levels. In the first, a second box task can't be reached, so its list stays open and
// the level does not complete. In the second, the list closes and the delay is measured.
TEST_F(Tasks, HitsCountForTheFirstTaskOfTheirKindAndTheLastOneCompletesTwoSecondsLater) {
  load(2, R"({"components": [{"type": "Level_Model_Destruction", "Tasks": [
      {"taskType": "Break_Boxes", "Target": 3}, {"taskType": "Break_Boxes", "Target": 2},
      {"taskType": "Hit_Ball", "Target": 0}]}]})");
  auto& model = *Level_Model_Destruction::instance;
  // A target of 0 still needs a hit, and this first one completes the task.
  model.ExecuteTask(Task_Type::Hit_Ball);
  EXPECT_TRUE(model.Tasks[2].isCompleted);
  // Three of the six hits fill task 0. The other three are dropped rather than passed on to task
  // 1, which has the same kind and stays at 0.
  for (int i = 0; i < 6; ++i) model.ExecuteTask(Task_Type::Break_Boxes);
  model.ExecuteTask(Task_Type::Break_lamp);  // no such task
  EXPECT_EQ(model.Tasks[0].currentTask, 3);
  EXPECT_TRUE(model.Tasks[0].isCompleted);
  EXPECT_EQ(model.Tasks[1].currentTask, 0);
  // Longer than the two second delay, so a completion requested by mistake would have arrived by
  // now.
  h->run(3);
  EXPECT_FALSE(completed());

  // A list whose last task closes: completion after 2 s, requested once.
  fresh();
  load(2, R"({"components": [{"type": "Level_Model_Destruction", "Tasks": [
      {"taskType": "Break_Boxes", "Target": 1}, {"taskType": "Break_cups", "Target": 2}]}]})");
  // Fetched again because the level was reloaded; the earlier reference belongs to the first
  // level's model.
  auto& second = *Level_Model_Destruction::instance;
  second.ExecuteTask(Task_Type::Break_cups);
  second.ExecuteTask(Task_Type::Break_Boxes);
  // One task is closed and the cups stand at 1 of 2, so no countdown may be running yet.
  h->run(1);
  EXPECT_FALSE(completed());
  second.ExecuteTask(Task_Type::Break_cups);
  // A surplus hit after the list has closed. It must not request completion a second time, which
  // the event count at the end checks.
  second.ExecuteTask(Task_Type::Break_cups);
  // By the end of this run 2.95 s have passed since the box task closed but only 1.95 s since the
  // cups did, so the delay is shown to start at the last task.
  h->run(1.95);
  EXPECT_FALSE(completed());
  h->run(0.1);
  EXPECT_TRUE(completed());
  EXPECT_EQ(events("Level_Completed_modetwo_1"), 1);
}

// Builds a level with one parking spot. Next and Arrow start inactive and OldArrow active, so a
// spot that moves the chain on flips all three. The final_spot flag is the one thing that varies.
std::string spot(bool final_spot) {
  return R"({"children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn"},
      {"name": "Spot", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "LevelTaskHandler", "finalSpot": )" +
         std::string(final_spot ? "true" : "false") + R"(, "spawnNextTrigger": "../Next", "NextobjEnable": "../Arrow",
         "PreviousDisable": "../OldArrow"}]},
      {"name": "Next", "active": false}, {"name": "Arrow", "active": false}, {"name": "OldArrow"}],
    "components": [{"type": "Level_Model", "secObjective_mode2": ["Well parked", "Second"]}]})";
}

// The ring belongs to the shared gameplay UI, not to the spot, so it can still be read after the
// spot has switched itself off.
float ring() { return Gameplay_Script_Handler::gsh->imageFiller->fill_amount(); }

// Follows a chain spot from entry to handover. The car is made kinematic on entry and is still so
// after the spot is gone.
TEST_F(Tasks, TheCarFillsTheRingInTwoHundredAndOneStepsAndIsHeldThere) {
  load(1, spot(false));
  obj("/PlayerCar")->set_active(true);
  h->step();  // the spot picks up the ring on its first frame
  const std::string spot_path = level_path() + "/Spot";
  ASSERT_TRUE(enter(spot_path, "/PlayerCar/Body"));
  EXPECT_TRUE(get<bw::Rigidbody>("/PlayerCar")->is_kinematic);
  EXPECT_TRUE(h->active("/UI/Ring"));
  EXPECT_TRUE(h->active("/UI/Ring/Fill"));
  const int frames = frames_until([&] { return !h->active(spot_path); }, 400);
  // The first step is made at entry, one more each frame: the 201st reaches exactly 1.
  EXPECT_EQ(frames, 200);
  // 200 frames at 60 per second are about 3.33 s, inside the 0.05 tolerance around 3.35.
  EXPECT_NEAR(frames / 60.0, 3.35, 0.05);
  EXPECT_EQ(ring(), 0.0f);
  EXPECT_FALSE(h->active("/UI/Ring"));
  EXPECT_TRUE(h->active(level_path() + "/Next"));
  EXPECT_TRUE(h->active(level_path() + "/Arrow"));
  EXPECT_FALSE(h->active(level_path() + "/OldArrow"));
  EXPECT_TRUE(get<bw::Rigidbody>("/PlayerCar")->is_kinematic);
}

// Each collider that enters drives its own filling, so two of them add two steps a frame and need
// about 100 frames instead of 200. The second half checks that leaving stops the filling as well
// as clearing it.
TEST_F(Tasks, TwoCarCollidersFillTwiceAsFastAndLeavingEmptiesTheRing) {
  load(1, spot(false));
  obj("/PlayerCar")->set_active(true);
  h->step();
  const std::string spot_path = level_path() + "/Spot";
  enter(spot_path, "/PlayerCar/Body");
  enter(spot_path, "/PlayerCar/Bumper");
  const int frames = frames_until([&] { return !h->active(spot_path); }, 400);
  EXPECT_NEAR(frames, 100, 2);

  fresh();
  load(1, spot(false));
  obj("/PlayerCar")->set_active(true);
  h->step();
  enter(spot_path, "/PlayerCar/Body");
  h->step(50);
  // One step at entry plus 50 frames gives 51 steps of 0.005, that is 0.255.
  EXPECT_NEAR(ring(), 51 * 0.005f, 1e-4f);
  leave(spot_path, "/PlayerCar/Body");
  EXPECT_EQ(ring(), 0.0f);
  EXPECT_FALSE(h->active("/UI/Ring"));
  // 300 frames would be enough to fill the ring from empty, so a filling still running after the
  // exit would be noticed.
  h->step(300);
  EXPECT_EQ(ring(), 0.0f);
  EXPECT_TRUE(h->active(spot_path));
}

// Separates the moment the ring is full, marked by levelCompleted, from the level's completion
// about three seconds later.
TEST_F(Tasks, AFinalSpotCompletesThreeSecondsAfterTheRingIsFullAndShowsTheNextObjectiveOnce) {
  load(2, spot(true));
  obj("/PlayerCar")->set_active(true);
  h->step();
  const std::string spot_path = level_path() + "/Spot";
  enter(spot_path, "/PlayerCar/Body");
  // The flag is looked up anew on each check, and the test stops here unless it turns true within
  // 400 frames; the timings below count from that frame.
  ASSERT_GE(frames_until([&] { return get<LevelTaskHandler>(spot_path)->levelCompleted; }, 400), 0);
  EXPECT_FALSE(h->active("/UI/GP1"));
  EXPECT_FALSE(h->active("/UI/Ring"));
  h->step(3);
  EXPECT_EQ(secondary(), "Well parked");
  EXPECT_EQ(Level_Model::instance->secObjID, 1);
  // With the three frames above this makes 2.95 s, just short of the delay. The next 0.2 s carry
  // it past.
  h->run(2.9);
  EXPECT_FALSE(completed());
  h->run(0.2);
  EXPECT_TRUE(completed());
  // Still 1 after completion: the objective advanced once, not again when the level ended.
  EXPECT_EQ(Level_Model::instance->secObjID, 1);
}

// The first two cases differ in final_spot and the outer two in destruction, so each expectation
// below can be tied to one flag. The collider is switched off on entry, which is what keeps a
// waypoint from counting twice.
TEST_F(Tasks, OnFootAWaypointCountsOnceAndOnlyAChainSpotMovesOn) {
  struct Case {
    bool final_spot;
    bool destruction;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "final " << c.final_spot << " destruction " << c.destruction);
    fresh();
    std::string body = spot(c.final_spot);
    // Swaps the model type in the JSON. The closing quote is part of the searched text, so the 12
    // characters replaced are the whole type name and its quote.
    if (c.destruction) body.replace(body.find("Level_Model\""), 12, "Level_Model_Destruction\"");
    load(2, body);
    add_player();
    const std::string spot_path = level_path() + "/Spot";
    ASSERT_TRUE(enter(spot_path, "/Walker"));
    EXPECT_FALSE(get<bw::BoxCollider>(spot_path)->enabled());
    EXPECT_EQ(secondary(), c.destruction ? "Well parked" : "");
    EXPECT_EQ(h->active(spot_path), c.final_spot);
    EXPECT_EQ(h->active(level_path() + "/Next"), !c.final_spot);
    EXPECT_EQ(h->active(level_path() + "/OldArrow"), c.final_spot);
    // Longer than the three seconds a car needs on a final spot, so this shows that arriving on
    // foot does not start that completion.
    h->run(4);
    EXPECT_FALSE(completed());
  }
}

}  // namespace
}  // namespace brightwood::test
