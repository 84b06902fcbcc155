// walk-to and drive-to on a small yard: a wall to go round on the navigation mesh, a straight
// run without a mesh, a car, a finger on the on-screen joystick, and the failures that name where
// the actor got stuck. Nothing here sets an actor's position after the scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/physics_engine_module.hpp"
#include "platform/harness/harness.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/preferences.hpp"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Counts what enters its trigger.
struct Arrivals : Behaviour {
  // The tests expect exactly 1, so entering the goal twice would fail them as surely as not
  // entering it.
  int entered = 0;
  void on_trigger_enter(const Contact&) override { ++entered; }
  static void describe(TypeBuilder<Arrivals>&) {}
};

// Runs like the game's dog: forwards along where it faces with "Vertical", turning on the spot
// with the look drag ("Mouse X"); "Horizontal" does nothing.
struct Pet : Behaviour {
  void fixed_update() override {
    const Input* in = world()->facility<Input>();
    auto* rb = object()->get<Rigidbody>();
    const float dt = static_cast<float>(world()->time().fixed_delta);
    // The turn comes before the velocity, so forward() below already has the new heading. With a
    // step of 0.02 and the axis at 1 the angle is 120 * 0.02 = 2.4.
    object()->set_rotation(quat_from_euler(Vec3(0, in->get_axis("Mouse X") * 120 * dt, 0)) * object()->rotation());
    // Replaces the sideways velocity outright but keeps the vertical part, so falling goes on
    // undisturbed. A negative "Vertical" counts as 0: this animal cannot back out of a corner and
    // has to turn.
    rb->set_velocity(object()->forward() * std::max(in->get_axis("Vertical"), 0.0f) * 5.0f + Vec3(0, rb->velocity().y, 0));
  }
  static void describe(TypeBuilder<Pet>&) {}
};

// Switches its own object off when something enters, as a zone that hands over to a cutscene.
struct OneShot : Behaviour {
  // The object goes inactive inside the contact callback, so a walk towards it has to count as
  // arrived although its target has just been switched off.
  void on_trigger_enter(const Contact&) override { object()->set_active(false); }
  static void describe(TypeBuilder<OneShot>&) {}
};

// Ties the type names used in the scene JSON below to the test components. The fixture passes it
// to the harness next to the physics module.
class YardModule final : public EngineModule {
 public:
  void register_types(TypeRegistry& r) override {
    r.add<Arrivals>("Arrivals");
    r.add<Pet>("Pet");
    r.add<OneShot>("OneShot");
  }
};

// The walker starts at the origin facing +z; the goal lies behind a wall across the way.
constexpr const char* yard = R"({"objects": [
  {"name": "Ground", "components": [{"type": "PlaneCollider", "size": [60, 60]}, {"type": "NavMeshSurface"}], "children": [
    {"name": "Wall", "transform": {"position": [0, 1, 6]}, "components": [{"type": "BoxCollider", "size": [12, 2, 0.6]}]},
    {"name": "Pen", "children": [
      {"name": "N", "transform": {"position": [20, 1, 23]}, "components": [{"type": "BoxCollider", "size": [6, 2, 0.4]}]},
      {"name": "S", "transform": {"position": [20, 1, 17]}, "components": [{"type": "BoxCollider", "size": [6, 2, 0.4]}]},
      {"name": "E", "transform": {"position": [23, 1, 20]}, "components": [{"type": "BoxCollider", "size": [0.4, 2, 6]}]},
      {"name": "W", "transform": {"position": [17, 1, 20]}, "components": [{"type": "BoxCollider", "size": [0.4, 2, 6]}]}]}]},
  {"name": "Walker", "tag": "Player", "components": [
    {"type": "Rigidbody", "mass": 70, "freeze_rotation": true},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ThirdPersonCharacter", "move_speed": 4}]},
  {"name": "Goal", "transform": {"position": [0, 1, 12]},
   "components": [{"type": "BoxCollider", "is_trigger": true, "size": [2, 2, 2]}, {"type": "Arrivals"}]},
  {"name": "InThePen", "transform": {"position": [20, 0, 20]}}
]})";

// Builds a throwaway data folder for each test and runs a harness on it. SetUp writes only the
// list of scenes; a test then calls start() with its scene text, which must come before
// run_script, arrivals() or axis(), as they all use the harness made there.
struct WalkTest : ::testing::Test {
  fs::path root;
  std::vector<std::shared_ptr<EngineModule>> modules{std::make_shared<PhysicsEngineModule>(), std::make_shared<YardModule>()};
  std::unique_ptr<Harness> h;

  void SetUp() override {
    // The process id and the test's name together keep parallel runs and neighbouring tests in
    // separate folders.
    root = fs::temp_directory_path() /
           ("bw_walk_" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The list holds one scene, which makes it index 0, the one start() asks for. The scene file
    // itself is written later, by start().
    std::ofstream(root / "scenes/build.json") << R"({"scenes": ["scenes/yard.json"]})";
  }
  void TearDown() override {
    // The harness goes first, so it is gone before the folder it was given as its data root.
    h.reset();
    fs::remove_all(root);
  }
  void start(const std::string& scene) {
    std::ofstream(root / "scenes/yard.json") << scene;
    Harness::Options o;
    o.data_root = root;
    h = std::make_unique<Harness>(o, modules);
    // On failure the first load error is printed; the check for an empty list keeps [0] from
    // reading past its end.
    ASSERT_TRUE(h->start(0)) << (h->engine().load_errors().empty() ? "" : h->engine().load_errors()[0].text());
    h->step(5);  // settled on the ground
  }
  // Works after the goal has switched itself off too, since find() also returns inactive objects.
  int arrivals() { return h->find("/Goal")->get<Arrivals>()->entered; }
  float axis(const char* name) { return h->world().facility<Input>()->get_axis(name); }
};

TEST_F(WalkTest, WalksRoundTheWallOnTheMeshIntoTheGoal) {
  start(yard);
  // The number after the path is the time allowed in seconds. The wall spans x from -6 to 6, so
  // the walker has to leave the straight line by more than 6 to get past it.
  const ScriptResult r = run_script(*h, "walk-to /Goal 20\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(arrivals(), 1);
  // Taking the height off the length makes this close to a distance on the ground: a walker at (0,
  // 0, 11) gives 1 - 0 = 1, which is within 1.2.
  EXPECT_LT(glm::length(h->find("/Walker")->position() - Vec3(0, 0, 12)) - h->find("/Walker")->position().y, 1.2f);
  EXPECT_EQ(axis("Horizontal"), 0.0f) << "the stick is let go at the end";
  EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(WalkTest, WithoutAMeshTheWalkerGoesStraightAndAWallStopsIt) {
  std::string bare = yard;
  // The comma before the component is cut with it so that the JSON stays valid. If the yard's text
  // changed and the piece were not found, replace would throw instead of quietly testing with a
  // mesh.
  bare.replace(bare.find(R"(, {"type": "NavMeshSurface"})"), std::string(R"(, {"type": "NavMeshSurface"})").size(), "");
  start(bare);
  const ScriptResult r = run_script(*h, "walk-to /Goal 20\n");
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.line, 1);
  // The message has to carry the script line, the place, the kind of route and the object in the
  // way.
  for (const char* part : {"walk-to /Goal 20: stuck at (", "straight (no navigation mesh)", "blocked by /Ground/Wall"})
    EXPECT_NE(r.message.find(part), std::string::npos) << r.message;
  EXPECT_EQ(arrivals(), 0);
  // The stick is let go after a failure as well, or the walker would keep pushing in whatever runs
  // next.
  EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(WalkTest, FailuresNameTheTargetAndWhereTheWalkerIs) {
  start(yard);
  // Half a second at speed 4 covers about 2 units, far short of the goal at 12. The pen's four
  // walls meet at the corners, so no route leads inside. The yard has no car, which leaves
  // drive-to nothing to steer.
  struct Case {
    std::string script;
    std::string part;
  } cases[] = {
      {"walk-to /Goal 0.5\n", "walk-to /Goal 0.5: not there after 0.5 s, at ("},
      {"walk-to /InThePen 20\n", "blocked by /Ground/Pen/"},
      {"walk-to /Nowhere\n", "walk-to /Nowhere: no object at /Nowhere"},
      {"drive-to /Goal\n", "drive-to /Goal: no car is under the player's control"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // The rows share one running scene, so each walk starts where the one before it stopped.
    const ScriptResult r = run_script(*h, c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.part), std::string::npos) << r.message;
  }
}

TEST_F(WalkTest, DrivesTheCarToItsTargetAndStopsThere) {
  std::string scene = yard;
  // A length of 0 makes this an insertion in front of the walker; the added text ends in a comma
  // to keep the list valid.
  scene.replace(scene.find(R"({"name": "Walker")"), 0,
                R"({"name": "Car", "transform": {"position": [-10, 0.2, -10]}, "components": [
    {"type": "Rigidbody", "mass": 1200, "freeze_rotation_x": true, "freeze_rotation_z": true},
    {"type": "BoxCollider", "size": [1.9, 1.0, 4.2], "center": [0, 0.8, 0]},
    {"type": "CarController", "use_input_axes": true}]},
  {"name": "Parking", "transform": {"position": [-20, 0, 15]}},
  )");
  start(scene);
  const ScriptResult r = run_script(*h, "drive-to /Parking 30\n");
  ASSERT_TRUE(r.ok) << r.message;
  const Vec3 at = h->find("/Car")->position();
  // Distance on the ground to Parking at x -20, z 15. A car stopped at (-19, 13) is off by (1,
  // -2), about 2.24, and passes.
  EXPECT_LT(glm::length(Vec2(at.x + 20, at.z - 15)), 2.6f);
  EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(WalkTest, AShownJoystickIsHeldByAFingerAndACoverStopsIt) {
  std::string scene = yard;
  // The cover is as large as the canvas but starts inactive, so the first walk has the joystick
  // free.
  scene.replace(scene.find(R"({"name": "Walker")"), 0,
                R"({"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]}], "children": [
    {"name": "Joystick", "components": [{"type": "RectTransform", "anchored_position": [-450, -200], "size_delta": [200, 200]},
                                         {"type": "Image"}, {"type": "Joystick"}]},
    {"name": "Cover", "active": false, "components": [{"type": "RectTransform", "size_delta": [1280, 720]}, {"type": "Image"}]}]},
  )");
  start(scene);
  ScriptResult r = run_script(*h, "walk-to /Goal 20\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(arrivals(), 1);
  // The walk ends without a frame of its own; the joystick sees the lift on the next one.
  h->step();
  // The default of -1 tells a key that was never written from the 0 expected once the finger is
  // up.
  EXPECT_EQ(h->prefs().get_int("ispressing", -1), 0) << "the finger is lifted at the end";

  h->find("/Canvas/Cover")->set_active(true);
  // The pen cannot be reached anyway, so it is the message below, not the failure, that shows the
  // cover was noticed.
  r = run_script(*h, "walk-to /InThePen 5\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("the joystick /Canvas/Joystick is covered by /Canvas/Cover"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// The dog of the second mode: no walker's controls, its camera behind it. A walker whose camera
// is not the one shown (the mother spawned out of sight) must not take the walk.
constexpr const char* kennel = R"({"objects": [
  {"name": "Ground", "components": [{"type": "PlaneCollider", "size": [60, 60]}, {"type": "NavMeshSurface"}], "children": [
    {"name": "Wall", "transform": {"position": [0, 1, 6]}, "components": [{"type": "BoxCollider", "size": [12, 2, 0.6]}]}]},
  {"name": "Dog", "tag": "Player", "components": [
    {"type": "Rigidbody", "mass": 25, "freeze_rotation": true},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.0, "direction": "z", "center": [0, 0.4, 0]}, {"type": "Pet"}],
   "children": [{"name": "Cam", "transform": {"position": [0, 2, -4]}, "components": [{"type": "Camera", "depth": 1}]}]},
  {"name": "Mother", "tag": "Player", "transform": {"position": [-20, 0, -20]}, "components": [
    {"type": "Rigidbody", "mass": 70, "freeze_rotation": true},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ThirdPersonCharacter", "move_speed": 4, "camera": "/MotherCam"}]},
  {"name": "MotherCam", "transform": {"position": [-20, 2, -24]}, "components": [{"type": "Camera", "depth": 0}, {"type": "ThirdPersonCamera", "target": "/Mother"}]},
  {"name": "Goal", "transform": {"position": [0, 0, 12]},
   "components": [{"type": "BoxCollider", "is_trigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}, {"type": "Arrivals"}, {"type": "OneShot"}]}
]})";

TEST_F(WalkTest, TheDogTurnsOnTheSpotRoundTheWallAndArrivesAsTheZoneTakesOver) {
  // Dog and Mother are both tagged Player. The dog's camera has depth 1 against 0 for the
  // mother's, so the dog's view is the one shown, and that decides who walks.
  start(kennel);
  const ScriptResult r = run_script(*h, "walk-to /Goal 30\n");
  ASSERT_TRUE(r.ok) << r.message;
  // Arrivals and OneShot sit on the same object, and the entry must be counted even though the
  // other component switches that object off.
  EXPECT_EQ(arrivals(), 1);
  EXPECT_FALSE(h->find("/Goal")->active_self()) << "the zone switched itself off as the dog stepped in";
  const Vec3 dog = h->find("/Dog")->position();
  // Measured on the ground from the goal's centre. The mother starts at (-20, -20), so a dog that
  // stayed at the origin while she walked would be 12 away and fail.
  EXPECT_LT(glm::length(Vec2(dog.x, dog.z - 12)), 2.0f) << "the dog, not the walker nobody sees, went there";
  EXPECT_EQ(axis("Mouse X"), 0.0f) << "the look drag is let go at the end";
  EXPECT_EQ(axis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace bw
