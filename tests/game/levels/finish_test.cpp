// Finish zones by mode and level, race checkpoints and the finish line, checkpoint markers.
#include "game/levels/Level_Model.hpp"
#include "levels_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace brightwood::test {
namespace {

using FinishZones = LevelsFixture;

// Builds a level whose Finish trigger differs only in isfinal. Ending and Effect start inactive,
// so the moment they turn active shows when the handler acted. The references climb one step from
// Finish to reach their siblings.
std::string zone_level(bool isfinal) {
  return R"({"children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn"}, {"name": "Controls"}, {"name": "Arrow"},
      {"name": "Ending", "active": false},
      {"name": "Finish", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "MeshRenderer"},
        {"type": "LevelCompletehandler", "isfinal": )" +
         std::string(isfinal ? "true" : "false") + R"(, "cutScene": "../Ending", "controls": "../Controls", "Arrow": "../Arrow"}],
       "children": [{"name": "Effect", "active": false}]}]})";
}
// The leading comma lets this object be appended to a list of others. The body is what the zone
// must turn kinematic, and without gravity it does not fall in the meantime.
const char* walker = R"(, {"name": "Walker", "tag": "Player", "components": [{"type": "Rigidbody", "use_gravity": false}]})";

TEST_F(FinishZones, TimingsByModeAndLevel) {
  struct Case {
    int mode, level;
    bool isfinal;
    double effect_at;      // < 0: never
    double completed_at;   // < 0: never
    bool controls_hidden;  // at once
  };
  // In the plain cases the effect comes at 2.5 seconds and completion at 4 + 1 = 5. The ending
  // case shows no effect and completes at 1 + 8 = 9. The last row differs from it only in isfinal,
  // and then nothing timed happens.
  const Case cases[] = {
      {2, 1, false, 2.5, 5, false},  // 4 s of arrival, then the dialog's own 1 s
      {3, 1, true, 2.5, 5, false},  {1, 3, true, 2.5, 5, false},
      {1, 1, true, -1, 9, true},  // the ending: cutscene after 1 s, completion 8 s later
      {1, 1, false, -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level << " final " << c.isfinal);
    fresh();
    load(c.mode, zone_level(c.isfinal), walker, c.level);
    const std::string zone = level_path() + "/Finish";
    ASSERT_TRUE(enter(zone, "/Walker"));
    // Stopping the walker and hiding the zone's mesh happen on entry in every case, even where no
    // completion follows.
    EXPECT_TRUE(get<bw::Rigidbody>("/Walker")->is_kinematic);
    EXPECT_FALSE(get<bw::MeshRenderer>(zone)->enabled());
    EXPECT_EQ(h->active(level_path() + "/Controls"), !c.controls_hidden);
    double t = 0;
    bool effect_seen = false, ending_seen = false;
    double completed_at = -1;
    // Twelve seconds outlast the latest expected completion at 9, so a case marked never is really
    // given time to go wrong. Time is counted in frames of 1/60 second, and the 0.05 tolerance is
    // three of them.
    while (t < 12) {
      h->step();
      t += 1.0 / 60.0;
      // The flag latches, so the time compared is that of the first appearance. An effect in a
      // case marked -1 fails here too, since no elapsed time is near -1.
      if (!effect_seen && h->active(zone + "/Effect")) {
        effect_seen = true;
        EXPECT_NEAR(t, c.effect_at, 0.05);
        EXPECT_FALSE(h->active("/UI/GP2"));
      }
      if (!ending_seen && h->active(level_path() + "/Ending")) {
        ending_seen = true;
        EXPECT_NEAR(t, 1, 0.05);
      }
      // Keeps the first frame that reports completion; -1 stands for none so far.
      if (completed_at < 0 && completed()) completed_at = t;
    }
    EXPECT_EQ(effect_seen, c.effect_at >= 0);
    if (c.completed_at < 0)
      EXPECT_LT(completed_at, 0);
    else
      EXPECT_NEAR(completed_at, c.completed_at, 0.05);
  }
}

TEST_F(FinishZones, InLevelTwoOfTheFirstModeTheArrowGoes) {
  // The zone is not final here, so the arrow must go without the level being completed by it.
  load(1, zone_level(false), walker, 2);
  enter(level_path() + "/Finish", "/Walker");
  EXPECT_FALSE(h->active(level_path() + "/Arrow"));
}

using Race = LevelsFixture;

// A chain in which only CP1 starts active and each point names the next: CP1, CP2, Line. Line
// names none and is marked as the final point.
const char* race_level = R"({"components": [{"type": "Level_Model", "IsRaceLevel": true, "Racing_Opponent": "/Opponent"}],
  "children": [{"name": "CarSpawn"}, {"name": "CharacterSpawn"},
    {"name": "CP1", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "Race_Complete", "next_checkpoint": "../CP2"}]},
    {"name": "CP2", "active": false, "components": [{"type": "BoxCollider", "is_trigger": true},
      {"type": "Race_Complete", "next_checkpoint": "../Line"}]},
    {"name": "Line", "active": false, "components": [{"type": "BoxCollider", "is_trigger": true},
      {"type": "Race_Complete", "isFinalPoint": true}]}]})";
// The opponent carries a mover and an animator because the result is read from which of the two is
// still enabled.
const char* racers = R"(, {"name": "Walker", "tag": "Player"},
    {"name": "Opponent", "tag": "Opponent", "components": [{"type": "SplineMover", "points": [[0, 0, 0], [0, 0, 90]]},
      {"type": "Animator"}]})";

TEST_F(Race, TheFirstRacerOverTheLineDecides) {
  for (bool player_first : {true, false}) {
    SCOPED_TRACE(player_first ? "player first" : "opponent first");
    fresh();
    load(2, race_level, racers);
    const std::string lvl = level_path();
    // Whoever passes a checkpoint first moves the chain on.
    enter(lvl + "/CP1", player_first ? "/Walker" : "/Opponent");
    EXPECT_FALSE(h->active(lvl + "/CP1"));
    EXPECT_TRUE(h->active(lvl + "/CP2"));
    // The other racer takes the second checkpoint, so the chain must advance for both tags and
    // passing a checkpoint first must not settle the race.
    enter(lvl + "/CP2", player_first ? "/Opponent" : "/Walker");
    EXPECT_TRUE(h->active(lvl + "/Line"));

    enter(lvl + "/Line", player_first ? "/Walker" : "/Opponent");
    // The later racer enters as well. The first entry has already decided the race, so this one
    // must not change or add a result.
    enter(lvl + "/Line", player_first ? "/Opponent" : "/Walker");
    EXPECT_FALSE(get<bw::BoxCollider>(lvl + "/Line")->enabled());
    EXPECT_FALSE(h->active("/UI/GP1"));
    // When the player wins, the opponent's mover is switched off and the animator stays on. When
    // the opponent wins, it is the other way round.
    EXPECT_EQ(get<bw::SplineMover>("/Opponent")->enabled(), !player_first);
    EXPECT_EQ(get<bw::Animator>("/Opponent")->enabled(), player_first);
    // The result is delayed: nothing is reported at 0.45 seconds, and by 2.05 exactly one of
    // completed and failed holds.
    h->run(0.45);
    EXPECT_FALSE(completed() || failed());
    h->run(1.6);
    EXPECT_EQ(completed(), player_first);
    EXPECT_EQ(failed(), !player_first);
  }
}

using CheckpointMarkers = LevelsFixture;

TEST_F(CheckpointMarkers, MarkersVanishAsTheyArePassedAndAGroupIsRevealed) {
  load(3, R"({"children": [{"name": "Checkpoints", "components": [{"type": "checkPointManger"}], "children": [
      {"name": "PlayerOnly", "components": [{"type": "checkPointIActive"}]},
      {"name": "Anyone", "components": [{"type": "CheckPointIsActive"}]},
      {"name": "Reveal", "components": [{"type": "OnCheckPoints", "checkPonts": "../Group"}]},
      {"name": "Group", "active": false}]}]})",
       R"(, {"name": "Walker", "tag": "Player"}, {"name": "Cat", "tag": "Opponent"})");
  const std::string cps = level_path() + "/Checkpoints/";
  // The two marker types differ by whom they accept: checkPointIActive ignores the Opponent tag
  // and waits for the Player, while CheckPointIsActive also vanishes for the cat.
  enter(cps + "PlayerOnly", "/Cat");
  EXPECT_TRUE(h->active(cps + "PlayerOnly"));
  enter(cps + "PlayerOnly", "/Walker");
  EXPECT_FALSE(h->active(cps + "PlayerOnly"));
  enter(cps + "Anyone", "/Cat");
  EXPECT_FALSE(h->active(cps + "Anyone"));
  // This type activates the group it refers to and, unlike the other two, stays active itself.
  enter(cps + "Reveal", "/Cat");
  EXPECT_TRUE(h->active(cps + "Group"));
  EXPECT_TRUE(h->active(cps + "Reveal"));
}

}  // namespace
}  // namespace brightwood::test
