// The timed cutscenes as a table: each script, its scene, and what is on or off (or which
// animation parameter is set) at given seconds after its activation.
#include "tests/game/cutscenes/cutscene_fixture.hpp"

namespace brightwood::test {
namespace {

// What is checked, in the fixture's holds() notation.
struct Check {
  // Seconds since /Cut was last switched on. Within a row the times must not decrease: the test
  // walks the list once over one running scene and cannot go back to an earlier moment.
  double t;
  // A leading "!" expects the opposite: "!/S1" holds while /S1 is off, and "!/Door:inside_open"
  // while that animation parameter is not set.
  std::string what;
};
struct Row {
  const char* name;
  // Every piece ends in a comma, because the test puts the /Cut object straight after this text to
  // complete the list.
  std::string objects;  // the pieces; the script sits on /Cut
  std::string script;   // {"type": ..., fields}
  std::vector<Check> checks;
};

// `on` is the state the pieces start in. Pieces a script switches on are made with the default
// off, and those it switches off with true, so a check after the switch cannot pass on the
// starting state alone. pieces({"Dog"}) gives {"name": "Dog", "active": false} and a comma.
std::string pieces(std::initializer_list<const char*> names, bool on = false) {
  std::string s;
  for (const char* n : names) s += std::string(R"({"name": ")") + n + R"(", "active": )" + (on ? "true" : "false") + "},";
  return s;
}
// The Animator starts disabled while its object stays on, so a script that plays an animation has
// to enable the component itself.
std::string anim(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Animator", "enabled": false}]},)";
}

std::vector<Row> rows() {
  return {
      {"cutScene_level1start",
       anim("Door") + pieces({"Dog"}),
       R"({"type": "cutScene_level1start", "door_anim": "/Door", "dog": "/Dog"})",
       {{1.49, "!/Door:inside_open"},
        {1.51, "/Door:inside_open"},
        {3.49, "!/Door:close_inside"},
        {3.51, "!/Door:inside_open"},
        {3.51, "/Door:close_inside"},
        {11.49, "!/Dog"},
        {11.51, "/Dog"}}},
      {"cutscene_level2start",
       pieces({"S1", "S2", "S3", "Spices"}) + pieces({"Cam1"}, true),
       R"({"type": "cutscene_level2start", "scene1": "/S1", "scene2": "/S2", "scene3": "/S3", "cam1": "/Cam1",
           "spices_particles": "/Spices", "wait1": 0.5, "wait2": 1, "wait3": 0.5})",
       {{0.49, "!/S1"},
        {0.51, "/S1"},
        {1.51, "!/S1"},
        {1.51, "/S2"},
        {1.51, "!/Cam1"},
        {3.29, "!/Spices"},
        {3.31, "/Spices"},
        {5.51, "!/Spices"},
        {5.99, "!/S3"},
        {6.01, "/S3"},
        {6.01, "!/S2"}}},
      // Some of its pieces left out: only those switches are skipped.
      {"newspaper_cutscene_handler",
       pieces({"Fade", "Throw"}),
       R"({"type": "newspaper_cutscene_handler", "fade_in_out": "/Fade", "newspaper_throw": "/Throw"})",
       {{2.99, "!/Fade"},
        {3.01, "/Fade"},
        {4.11, "!/Fade"},
        {4.79, "!/Throw"},
        {4.81, "/Throw"},
        {5.79, "/Cut"},
        {5.81, "!/Cut"}}},
      {"thief_cutscene",
       pieces({"Purse2", "Gangster"}) + pieces({"Purse1", "S1"}, true),
       R"({"type": "thief_cutscene", "purse1": "/Purse1", "purse2": "/Purse2", "gangster": "/Gangster", "scene1": "/S1"})",
       {{0.99, "/Purse1"}, {1.01, "!/Purse1"}, {1.01, "/Purse2"}, {2.01, "!/S1"}, {3.49, "!/Gangster"}, {3.51, "/Gangster"}}},
      {"ball_scene",
       pieces({"S2", "S3"}) + pieces({"S1"}, true),
       R"({"type": "ball_scene", "scene1": "/S1", "scene2": "/S2", "scene3": "/S3"})",
       {{1.99, "/S1"}, {2.01, "!/S1"}, {2.01, "/S2"}, {3.19, "/S2"}, {3.21, "!/S2"}, {3.21, "/S3"}}},
      {"CutSceneForFirst",
       pieces({"S2", "Kitty"}) + pieces({"S1"}, true),
       R"({"type": "CutSceneForFirst", "scene1": "/S1", "sceen2": "/S2", "kitty": "/Kitty", "delay1": 1, "delay2": 2})",
       {{1.01, "!/S1"}, {1.01, "/S2"}, {1.49, "!/Kitty"}, {1.51, "/Kitty"}, {3.49, "/S2"}, {3.51, "!/S2"}}},
      {"scanning_scene",
       anim("Door") + pieces({"Laser2", "Cam2"}) + pieces({"Laser1", "Cam1"}, true),
       R"({"type": "scanning_scene", "laser1": "/Laser1", "laser2": "/Laser2", "cam1": "/Cam1", "cam2": "/Cam2",
           "door": "/Door", "wait1": 1, "wait2": 1})",
       {{0.01, "!/ThirdPersonControls"},
        {0.01, "!/Laser1"},
        {0.01, "/Laser2"},
        {1.01, "/Cam2"},
        {1.01, "!/Cam1"},
        {1.01, "/Door:outside_open"},
        {1.99, "/Cut"},
        {2.01, "!/Cut"},
        {2.01, "/ThirdPersonControls"}}},
      {"swing_scene",
       anim("Swing") + pieces({"Dog"}),
       R"({"type": "swing_scene", "swing_anim": "/Swing", "dog": "/Dog", "wait1": 2})",
       {{0.01, "!/ThirdPersonControls"},
        {0.01, "/Dog"},
        {0.01, "/Swing+"},
        {1.99, "/Dog"},
        {2.01, "!/Dog"},
        {2.01, "!/Swing+"},
        {2.01, "/ThirdPersonControls"}}},
  };
}

using TimedScenes = CutsceneFixture;

// Every row loads a scene of its own and is traced by its script name, so a failure tells which
// row broke.
TEST_F(TimedScenes, EachScriptSwitchesItsPiecesAtItsTimes) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.name);
    // /Cut is loaded switched off, so its script does not begin before activate() and the row's
    // times count from there.
    load(r.objects + R"({"name": "Cut", "active": false, "components": [)" + r.script + "]}");
    activate("/Cut");
    for (const Check& c : r.checks) {
      until(c.t);
      EXPECT_TRUE(holds(c.what)) << c.what << " at " << c.t << " s";
    }
  }
}

// ball_scene makes its first switch at 2 s. Switched off at 1.5 s, it must not make that switch
// later on its own, and a second activation has to wait the whole 2 s again.
TEST_F(TimedScenes, ReactivatedAScriptStartsOverAndNothingMovesWhileTheTimeScaleIsZero) {
  load(
      pieces({"S2", "S3"}) + pieces({"S1"}, true) +
      R"({"name": "Cut", "active": false, "components": [{"type": "ball_scene", "scene1": "/S1", "scene2": "/S2", "scene3": "/S3"}]})");
  activate("/Cut");
  until(1.5);
  activate("/Cut", false);
  // Runs well past the 2 s mark, when /S1 would have gone off had the script kept counting while
  // switched off.
  until(3);
  EXPECT_TRUE(active("/S1")) << "stopped before its first switch";
  activate("/Cut");
  h->world().time().time_scale = 0;
  // Frames go on while scaled time stands still, so a script that counted frames or real time
  // would switch /S1 off here.
  for (int i = 0; i < 500; ++i) h->step();
  EXPECT_TRUE(active("/S1"));
  h->world().time().time_scale = 1;
  // The frozen frames add nothing to the wait: the switch still comes after 2 s of running time.
  until(2.01);
  EXPECT_FALSE(active("/S1"));
  EXPECT_TRUE(active("/S2"));
}

}  // namespace
}  // namespace brightwood::test
