// The watcher: chasing over the navigation mesh, the attack pose with its margin, losing the
// player, the exit and its "escape" key, hits, and the capture that fails the level once.
#include "game/actors/NPCMiniMap.hpp"
#include "game/actors/NPC_enabling.hpp"
#include "game/actors/Patrol.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/nav/nav_agent.hpp"
#include "tests/game/actors/actor_fixture.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

// The returned text stops after the watcher's object, so a test can append more objects, each led
// by a comma. patrol_fields goes in the same way at the end of the Patrol component and needs its
// own leading comma. A field given again there has to win over the earlier one: the flicker test
// passes LoseDistance 6 after the 12 written here.
std::string watcher_scene(const std::string& patrol_fields = "") {
  return R"(
    {"name": "GameplayController", "components": [{"type": "Gameplay_Script_Handler", "level_fail": "#failed",
      "totalLevels_Parent_mode3": "#levels3"}]},
    {"name": "Levels", "id": "levels3", "children": [{"name": "Start", "active": false}, {"name": "Level1"}]},
    {"name": "Failed", "id": "failed", "active": false},
    {"name": "Ground", "components": [{"type": "PlaneCollider", "size": [60, 60]}, {"type": "NavMeshSurface"}]},
    {"name": "Player", "tag": "Player", "transform": {"position": [20, 0, 20]}},
    {"name": "Exit", "tag": "Exit"},
    {"name": "Controls"}, {"name": "NpcCam"}, {"name": "Capture", "active": false},
    {"name": "Watcher", "components": [
      {"type": "NavMeshAgent"}, {"type": "Animator"}, {"type": "CapsuleCollider", "is_trigger": true},
      {"type": "Patrol", "StartChaseDistance": 8, "LoseDistance": 12, "AttackRange": 2, "player": "/Player",
       "controls": ["/Controls"], "npc_cam": "/NpcCam", "neighbour_cutScene": "/Capture" )" +
         patrol_fields + "}]}";
}

// The accessors look each component up by path on every call, so they follow a test that loads a
// second scene. Once the watcher or its Patrol is gone, patrol() must not be dereferenced.
struct Watcher : ActorScene {
  Patrol* patrol() const { return get<Patrol>("/Watcher"); }
  bw::NavMeshAgent* agent() const { return get<bw::NavMeshAgent>("/Watcher"); }
  bw::Animator* anim() const { return get<bw::Animator>("/Watcher"); }
  // Holds the player at distance d from the watcher (along x) for a few physics steps.
  void hold(float d) {
    // The watcher moves between frames, so the player is put back at distance d before each pair
    // of frames. The distance drifts a little within a pair, which is why callers pick values
    // clear of the thresholds.
    for (int i = 0; i < 3; ++i) {
      find("/Player")->set_position(find("/Watcher")->position() + bw::Vec3(d, 0, 0));
      frames(2);
    }
  }
  int escape() const { return h->prefs().get_int(Keys::escape, 0); }
};

TEST_F(Watcher, ChasesAttacksWithAMarginAndLosesThePlayer) {
  GameConstants::Mode3 = true;
  load(watcher_scene());
  frames(2);
  EXPECT_EQ(patrol()->AIState, PatrolState::Run) << "idle lasts one step";
  EXPECT_FALSE(agent()->auto_braking);
  struct Step {
    float distance;
    PatrolState state;
  };
  // Each row starts from the state the row before left, so the order matters. With start 8, lose
  // 12 and range 2: 7 starts the chase, 1.5 the attack, and 2.9 keeps the attack although it is
  // past 2. At 3.5 the margin is used up, 11 is still a chase because only 12 ends it, and 13 ends
  // it.
  const Step steps[] = {
      {10, PatrolState::Run},     {7, PatrolState::Chase},  {1.5f, PatrolState::Attack}, {2.9f, PatrolState::Attack},
      {3.5f, PatrolState::Chase}, {11, PatrolState::Chase}, {13, PatrolState::Run},      {5, PatrolState::Chase},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.distance);
    hold(s.distance);
    EXPECT_EQ(patrol()->AIState, s.state);
    if (s.state == PatrolState::Chase) {
      // While chasing, the agent stops at AttackRange, 2, and so does not walk into the player.
      EXPECT_FLOAT_EQ(agent()->stopping_distance, 2.0f);
      EXPECT_FLOAT_EQ(agent()->speed, 5.0f);
      EXPECT_TRUE(anim()->get_bool("Run"));
      EXPECT_FALSE(anim()->get_bool("Walk"));
    }
    if (s.state == PatrolState::Attack) {
      EXPECT_TRUE(anim()->get_bool("Shoot"));
    }
    if (s.state == PatrolState::Run) {
      // Back at 0, or the chase's stopping distance would keep the watcher short of its next
      // destination.
      EXPECT_FLOAT_EQ(agent()->stopping_distance, 0.0f);
    }
  }
}

TEST_F(Watcher, AfterAnExitThePlayerIsNotChasedUntilOnceFarAway) {
  GameConstants::Mode3 = true;
  load(watcher_scene());
  hold(5);
  ASSERT_EQ(patrol()->AIState, PatrolState::Chase);
  enter("/Watcher", "/Exit");
  EXPECT_EQ(patrol()->AIState, PatrolState::Run);
  EXPECT_EQ(escape(), 1);
  // Idle shows only in the step of the exit itself; the next frame turns it into Walk.
  EXPECT_TRUE(anim()->get_bool("Idle"));
  frames(1);
  EXPECT_TRUE(anim()->get_bool("Walk"));
  EXPECT_FALSE(anim()->get_bool("Idle"));
  // 5 is well inside the start distance of 8, so only the stored escape key holds the chase back.
  hold(5);
  EXPECT_EQ(patrol()->AIState, PatrolState::Run);
  // Beyond the chase's start but within its lose distance the escape holds.
  hold(10);
  EXPECT_EQ(escape(), 1);
  hold(5);
  EXPECT_EQ(patrol()->AIState, PatrolState::Run);
  // 13 is past the lose distance of 12, which clears the key; the same 5 that was ignored above
  // then starts a chase.
  hold(13);
  EXPECT_EQ(escape(), 0);
  hold(5);
  EXPECT_EQ(patrol()->AIState, PatrolState::Chase);
}

TEST_F(Watcher, AfterLosingThePlayerItRunsOnToTheLastSpotThenWalks) {
  GameConstants::Mode3 = true;
  load(watcher_scene());
  hold(5);
  ASSERT_EQ(patrol()->AIState, PatrolState::Chase);
  // The player gone far: the watcher goes on at chase speed to where he last saw him.
  const bw::Vec3 far = find("/Watcher")->position() + bw::Vec3(-25, 0, 0);
  // One jump from 5 on one side to 25 on the other passes the lose distance at once, so the last
  // spot seen stays on the near side. It is still on the ground, which reaches 30 each way.
  find("/Player")->set_position(far);
  frames(2);
  ASSERT_EQ(patrol()->AIState, PatrolState::Run);
  EXPECT_FLOAT_EQ(agent()->speed, 5.0f) << "still on its way";
  // Enough frames to cover the short way left; the speed drops from 5 to 2 only on arrival.
  frames(300);
  EXPECT_EQ(patrol()->AIState, PatrolState::Run);
  EXPECT_LT(agent()->remaining_distance(), 0.5f);
  EXPECT_FLOAT_EQ(agent()->speed, 2.0f) << "there, it walks";
  EXPECT_TRUE(anim()->get_bool("Walk"));
  EXPECT_FALSE(anim()->get_bool("Run"));
}

TEST_F(Watcher, LoseDistanceShorterThanStartMakesTheChaseFlicker) {
  GameConstants::Mode3 = true;
  // At 7 the player is near enough to start a chase (under 8) and far enough to lose it (over 6),
  // so each step undoes the one before.
  load(watcher_scene(R"(, "LoseDistance": 6)"));
  frames(2);
  std::vector<PatrolState> seen;
  for (int i = 0; i < 6; ++i) {
    // Placed afresh for each sample, or the chase would close in below 6 and settle.
    find("/Player")->set_position(find("/Watcher")->position() + bw::Vec3(7, 0, 0));
    // One step per sample: with two, the state would flip and flip back, and the samples would
    // look alike.
    h->engine().world().frame(0.02);
    seen.push_back(patrol()->AIState);
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
}

TEST_F(Watcher, CaptureHidesTheControlsAndFailsTheLevelOnce) {
  GameConstants::Mode3 = true;
  h.reset();
  load(watcher_scene());
  h->prefs().set_int(Keys::Selected_level_mode3, 1);
  frames(2);
  enter("/Watcher", "/Player");
  EXPECT_FALSE(h->active("/Controls"));
  EXPECT_FALSE(h->active("/NpcCam"));
  EXPECT_TRUE(h->active("/Capture"));
  EXPECT_FLOAT_EQ(agent()->speed, 0.0f);
  // 2.9 and then 0.2 more bracket the three seconds between the capture and the failed level.
  seconds(2.9);
  EXPECT_FALSE(h->active("/Failed"));
  seconds(0.2);
  EXPECT_EQ(h->find("/Watcher"), nullptr) << "the watcher is gone";
  EXPECT_FALSE(h->active("/Capture"));
  EXPECT_TRUE(h->active("/Failed"));
  EXPECT_FALSE(Patrol::isFailed) << "the controller cleared it";
  // A further second gives a repeated failure time to reach the journal before the count.
  seconds(1);
  int failures = 0;
  for (const auto& e : bw::journal_entries())
    if (e.kind == "level" && e.text.rfind("failed", 0) == 0) ++failures;
  EXPECT_EQ(failures, 1);
}

TEST_F(Watcher, HitsTakeHealthAndTheLastOneKills) {
  // One hit is enough at 100 but not at 150, where the first only plays the reaction and the
  // second kills.
  for (int health : {100, 150}) {
    SCOPED_TRACE(health);
    load(watcher_scene(R"(, "health": )" + std::to_string(health)));
    frames(1);
    patrol()->OnHit();
    EXPECT_EQ(patrol()->isDead, health <= 100);
    if (health > 100) {
      EXPECT_TRUE(anim()->get_trigger("OnHit"));
      patrol()->OnHit();
    }
    frames(1);
    EXPECT_EQ(find("/Watcher")->get<Patrol>(), nullptr) << "the behaviour goes at once";
    EXPECT_EQ(anim()->current_state(), "Death");
    // The body outlasts the behaviour: 4.8 and 0.3 bracket its removal about five seconds after
    // the death.
    seconds(4.8);
    EXPECT_NE(h->find("/Watcher"), nullptr);
    seconds(0.3);
    EXPECT_EQ(h->find("/Watcher"), nullptr);
  }
}

TEST_F(Watcher, WithoutPointsRetrieveDoesNothingAndWithThemItWalksTheRound) {
  load(watcher_scene(R"(, "AIState": "Idle")") + R"(, {"name": "P0", "transform": {"position": [5, 0, 0]}},
       {"name": "P1", "transform": {"position": [-5, 0, 3]}})");
  frames(1);
  patrol()->Retrieve();
  // With an empty list the index must stay put, as there is no point to wrap round to.
  EXPECT_EQ(patrol()->destPoint, 0);
  patrol()->points = {find("/P0"), find("/P1")};
  patrol()->Retrieve();
  // destPoint is the next point, not the one being walked to: the call heads for P0 and leaves 1,
  // and the second call heads for P1 and wraps to 0.
  EXPECT_EQ(patrol()->destPoint, 1);
  EXPECT_LT(glm::distance(agent()->destination(), bw::Vec3(5, 0, 0)), 0.3f);
  patrol()->Retrieve();
  EXPECT_EQ(patrol()->destPoint, 0);
}

TEST_F(Watcher, WalksItsRoundInOrderChasesWhenItSeesThePlayerAndGoesBackToTheRound) {
  GameConstants::Mode3 = true;
  load(watcher_scene(R"(, "points": ["/P0", "/P1", "/P2"])") + R"(, {"name": "P0", "transform": {"position": [6, 0, 0]}},
       {"name": "P1", "transform": {"position": [6, 0, 6]}}, {"name": "P2", "transform": {"position": [0, 0, 6]}})");
  // Far from every leg of the round, so no chase breaks into the walk.
  find("/Player")->set_position(bw::Vec3(-25, 0, -25));
  const char* names[] = {"/P0", "/P1", "/P2", "/P0", "/P1"};
  std::vector<std::string> reached;
  // The points lie at least 6 apart, so at most one is within 0.6; between them the result is
  // empty.
  auto nearest = [&]() -> std::string {
    for (const char* n : {"/P0", "/P1", "/P2"})
      if (glm::distance(find("/Watcher")->position(), find(n)->position()) < 0.6f) return n;
    return "";
  };
  for (int i = 0; i < 1500 && reached.size() < std::size(names); ++i) {
    frames(1);
    const std::string at = nearest();
    // The watcher spends several frames near a point, so a repeat of the last name counts as the
    // same visit.
    if (!at.empty() && (reached.empty() || reached.back() != at)) reached.push_back(at);
  }
  EXPECT_EQ(reached, std::vector<std::string>(std::begin(names), std::end(names))) << "round and round, in order";
  EXPECT_EQ(patrol()->AIState, PatrolState::Retrieve);
  EXPECT_FLOAT_EQ(agent()->speed, 2.0f);
  EXPECT_TRUE(anim()->get_bool("Walk"));
  // P1 counts as reached from 0.6 away, so a few more frames let the watcher arrive and turn
  // towards P2.
  frames(10);
  const bw::Vec3 heading = agent()->destination();
  std::string heading_for;
  for (const char* n : {"/P0", "/P1", "/P2"})
    if (glm::distance(heading, find(n)->position()) < 0.3f) heading_for = n;
  ASSERT_EQ(heading_for, "/P2");

  hold(6);
  ASSERT_EQ(patrol()->AIState, PatrolState::Chase) << "seen on its round";
  EXPECT_FLOAT_EQ(agent()->speed, 5.0f);
  EXPECT_LT(glm::distance(agent()->destination(), find("/Player")->position()), 0.5f);

  find("/Player")->set_position(bw::Vec3(-25, 0, -25));
  frames(2);
  EXPECT_EQ(patrol()->AIState, PatrolState::Retrieve) << "given up, back on the round";
  EXPECT_FLOAT_EQ(agent()->speed, 2.0f);
  EXPECT_FLOAT_EQ(agent()->stopping_distance, 0.0f);
  // Retrieve moves the index on with each call, yet the interrupted leg must be taken up again:
  // P2, not P0 after it.
  EXPECT_LT(glm::distance(agent()->destination(), heading), 0.3f) << "the point it was heading for";
  bool round = false;
  for (int i = 0; i < 1000 && !round; ++i) {
    frames(1);
    round = nearest() == "/P2";
  }
  EXPECT_TRUE(round) << "walks on to it";

  // Slipping out through an exit sends it back to the round too, and it does not chase at once.
  hold(5);
  ASSERT_EQ(patrol()->AIState, PatrolState::Chase);
  enter("/Watcher", "/Exit");
  EXPECT_EQ(patrol()->AIState, PatrolState::Retrieve);
  // Within the start distance again, but the exit's key keeps it on the round.
  hold(5);
  EXPECT_EQ(patrol()->AIState, PatrolState::Retrieve);
}

// A level's hiding place: a watcher without a body meets an exit volume only through the
// volume's own kinematic body, and gives the chase up there.
TEST_F(Watcher, ChasingIntoAnExitVolumeWithABodyGivesUp) {
  GameConstants::Mode3 = true;
  load(watcher_scene() + R"(, {"name": "Hide", "tag": "Exit", "transform": {"position": [4, 1, 0]},
       "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
                      {"type": "BoxCollider", "is_trigger": true, "size": [1, 2, 4]}]})");
  // The volume spans x 3.5 to 4.5 and z -2 to 2, across the straight way from the watcher to the
  // player at 7.
  find("/Player")->set_position(bw::Vec3(7, 0, 0));
  bool gave_up = false;
  // Checked frame by frame so that the position below is the one at contact, before the watcher
  // walks off.
  for (int i = 0; i < 300 && !gave_up; ++i) {
    frames(1);
    gave_up = escape() == 1;
  }
  ASSERT_TRUE(gave_up) << "walked into the volume on its way to him";
  EXPECT_EQ(patrol()->AIState, PatrolState::Run);
  EXPECT_LT(find("/Watcher")->position().x, 5.0f);
}

TEST_F(Watcher, CompanionsBringThePersonAndKeepTheMarkerOverThem) {
  load(R"({"name": "Npc", "active": false, "transform": {"position": [3, 2, 7]}},
          {"name": "Door", "components": [{"type": "NPC_enabling", "npc_char": "/Npc"}]},
          {"name": "Marker", "transform": {"position": [0, 30, 0]}, "components": [{"type": "NPCMiniMap", "npc_char": "/Npc"}]})");
  // Switching the door off is what brings the person in.
  find("/Door")->set_active(false);
  EXPECT_TRUE(h->active("/Npc"));
  frames(1);
  // By default the marker takes x and z from the person and keeps its own height of 30; with check
  // set it takes the height too, here 2.
  EXPECT_LT(glm::distance(find("/Marker")->position(), bw::Vec3(3, 30, 7)), 1e-4f);
  get<NPCMiniMap>("/Marker")->check = true;
  frames(1);
  EXPECT_LT(glm::distance(find("/Marker")->position(), bw::Vec3(3, 2, 7)), 1e-4f);
}

struct WatcherInTown : GameplayFixture {};

TEST_F(WatcherInTown, ChasesTheSonOverTheTownsMeshAndCatchesHimOnce) {
  h->prefs().set_int(Keys::firstscene, 1);
  play_stage(2, 5);  // an empty room: the watcher is the test's
  h->run(2.2);
  ASSERT_TRUE(h->press("/GameplayCanvas/Objective/OkButton"));
  gsh()->Son_spawn();
  bw::Object* son = h->find("/Actors/Son");
  bw::Object* watcher = h->find("/Actors/Watcher");
  watcher->set_position(son->position() + bw::Vec3(-9, 0, -3));
  // Switched on only after it is placed, so that it begins beside the son, about 9.5 away.
  watcher->set_active(true);
  h->run(0.5);
  EXPECT_EQ(watcher->get<Patrol>()->AIState, PatrolState::Chase);
  const float start = glm::distance(watcher->position(), son->position());
  h->run(1.5);
  EXPECT_LT(glm::distance(watcher->position(), son->position()), start - 3.0f) << "walks the mesh towards him";
  ASSERT_TRUE(h->run_until([&] { return h->active("/Actors/CaptureScene"); }, 10));
  EXPECT_FALSE(h->active("/ControlsCanvas/GP_3"));
  h->run(3.2);
  EXPECT_EQ(h->find("/Actors/Watcher"), nullptr);
  EXPECT_TRUE(h->active("/LevelEndCanvas/LevelFailed"));
  h->run(1);
  EXPECT_EQ(journal_count("failed mode 2 level 5"), 1);
}

TEST_F(WatcherInTown, AGiveUpStoredByAnEarlierPlayIsForgotten) {
  h->prefs().set_int(Keys::firstscene, 1);
  play_stage(2, 5);
  h->run(2.2);
  ASSERT_TRUE(h->press("/GameplayCanvas/Objective/OkButton"));
  gsh()->Son_spawn();
  // Left by an earlier level that ended after a watcher gave up at an exit: with a lose
  // distance the house never exceeds, he would never chase again.
  h->prefs().set_int(Keys::escape, 1);
  bw::Object* son = h->find("/Actors/Son");
  bw::Object* watcher = h->find("/Actors/Watcher");
  // At 9.5 from the son the distance can't clear the key with this setting, so the chase below
  // shows that the watcher drops it on coming into play.
  watcher->get<Patrol>()->LoseDistance = 100;
  watcher->set_position(son->position() + bw::Vec3(-9, 0, -3));
  watcher->set_active(true);
  h->run(0.5);
  EXPECT_EQ(watcher->get<Patrol>()->AIState, PatrolState::Chase);
}

}  // namespace
}  // namespace brightwood::test
