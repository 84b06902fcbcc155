// The play-time controls of the gameplay scene: driving buttons held by mouse or finger, the
// walkers' jump by button and key, the dog's buttons by key, and the walking camera among posts
// and walls.
#include "game/actors/DeerControllers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/hold_button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/actors/actor_fixture.hpp"
#include "tests/game/gameplay_fixture.hpp"

namespace brightwood::test {
namespace {

struct PlayControls : GameplayFixture {
  void SetUp() override {
    GameplayFixture::SetUp();
    h->prefs().set_int(Keys::firstscene, 1);
    play_stage(2, 5);  // an empty room, so only the controls act
    h->run(2.2);
    ASSERT_TRUE(h->press("/GameplayCanvas/Objective/OkButton"));
    h->run(2.1);
  }
  // A press where the element is drawn, through the interface's own dispatch (headless, screen
  // points are canvas points with y flipped).
  bw::Vec2 screen_of(const std::string& path) {
    const bw::Vec2 c = h->find(path)->get<bw::RectTransform>()->canvas_rect().center();
    return {c.x, 720 - c.y};
  }
  bw::UiSystem& ui() { return *h->world().facility<bw::UiSystem>(); }
  bw::Input& input() { return *h->world().facility<bw::Input>(); }
};

TEST_F(PlayControls, DrivingButtonsAreHeldByPointer) {
  gsh()->Car_spawn();
  h->step(30);
  auto* car = h->find("/Actors/PlayerCar")->get<bw::CarController>();
  const std::string base = "/ControlsCanvas/GP_3/VehicleControls/";
  ui().pointer_down(3, screen_of(base + "Accelerate"));
  EXPECT_EQ(ui().pressed_target(3), h->find(base + "Accelerate")->get<bw::HoldButton>());
  EXPECT_FLOAT_EQ(car->throttle(), 1.0f);
  ui().pointer_down(4, screen_of(base + "Left"));
  EXPECT_FLOAT_EQ(car->steering(), -1.0f);
  h->run(1.5);
  EXPECT_GT(car->forward_speed(), 3.0f);
  ui().pointer_up(4, screen_of(base + "Left"));
  EXPECT_FLOAT_EQ(car->steering(), 0.0f);
  ui().pointer_up(3, screen_of(base + "Accelerate"));
  ui().pointer_down(3, screen_of(base + "Brake"));
  EXPECT_FLOAT_EQ(car->throttle(), -1.0f);
  ui().pointer_down(4, screen_of(base + "Right"));
  EXPECT_FLOAT_EQ(car->steering(), 1.0f);
  gsh()->loadThirdPersonControls();  // the buttons go while held: the car is let go
  EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
  EXPECT_FLOAT_EQ(car->steering(), 0.0f);
}

TEST_F(PlayControls, TheWalkerInPlayJumpsByButtonOrSpaceAndLands) {
  bw::Object* mother = h->find("/Actors/Mother");
  const float ground = mother->position().y;
  auto* anim = mother->get<bw::Animator>();
  gsh()->show_walker_jump(true);  // as a level with Walker_jump shows it
  ui().click_screen(screen_of("/ControlsCanvas/GP_3/ThirdPersonControls/JumpButton"));
  h->step(12);
  EXPECT_GT(mother->position().y, ground + 0.3f);
  EXPECT_TRUE(anim->get_bool("onAir"));
  EXPECT_FALSE(h->find("/Actors/Father")->active_self()) << "the others stay out of play";
  h->run(2);
  EXPECT_NEAR(mother->position().y, ground, 0.05f);
  EXPECT_FALSE(anim->get_bool("onAir"));

  input().tap_key(bw::Key::space);
  h->step(12);
  EXPECT_GT(mother->position().y, ground + 0.3f);
  input().tap_key(bw::Key::space);  // no second jump in the air
  h->step(1);
  EXPECT_LT(mother->get<bw::Rigidbody>()->velocity().y, 4.0f);
}

TEST_F(PlayControls, DogButtonsTakeTheirKeysAndSwingTheDogInPlay) {
  h->prefs().set_int(Keys::SelectedDog, 2);
  gsh()->selectedDog = 2;
  gsh()->Dog_spawn();
  h->step(2);
  auto* anim = h->find("/Actors/Dogs/Dog2")->get<bw::Animator>();
  struct Case {
    bw::Key key;
    const char* trigger;
  };
  for (const Case c : {Case{bw::Key::b, "Meow"}, Case{bw::Key::j, "Jump"}, Case{bw::Key::l, "laydown"}, Case{bw::Key::h, "Hit"},
                       Case{bw::Key::k, "Attack2"}}) {
    SCOPED_TRACE(c.trigger);
    anim->reset_trigger(c.trigger);
    input().tap_key(c.key);
    h->step(1);
    EXPECT_TRUE(anim->get_trigger(c.trigger) || anim->current_state() != "Idle");
  }
  h->run(1);
  ASSERT_TRUE(h->press("/ControlsCanvas/GP_3/DogButtons/Bark"));
  EXPECT_TRUE(h->find("/Actors/Dogs/Dog2/HeadVolume")->behaviours()[0]->enabled()) << "the bark reaches out";
  EXPECT_FALSE(h->find("/Actors/Dogs/Dog0/HeadVolume")->behaviours()[0]->enabled()) << "dogs out of play stay still";
  h->run(0.3);
  EXPECT_FALSE(h->find("/Actors/Dogs/Dog2/HeadVolume")->behaviours()[0]->enabled());
}

TEST_F(PlayControls, TheDogRunsWhereTheCameraLooksAndTheCameraFollows) {
  gsh()->Dog_spawn();
  h->step(2);
  bw::Object* dog = h->find("/Actors/Dogs/Dog0");
  const bw::Vec3 start = dog->position();
  h->set_axis("Vertical", 1);
  h->run(1);
  const bw::Vec3 run = dog->position() - start;
  EXPECT_GT(glm::length(bw::Vec3(run.x, 0, run.z)), 4.0f);
  EXPECT_NEAR(dog->position().y, 0.0f, 0.05f) << "on the ground";
  EXPECT_LT(glm::distance(h->find("/Cameras/DogCam")->position(), dog->position()), 1e-3f);
  const bw::Vec3 cam = h->find("/Cameras/DogCam/Pivot/CameraHolder/MainCamera")->position();
  EXPECT_LT(glm::dot(cam - dog->position(), dog->forward()), -2.0f) << "the camera is behind the dog";
  h->set_axis("Vertical", 0);
}

TEST_F(PlayControls, AParentWalksIntoTheParkedCarAndDrivesIt) {
  gsh()->Car_Parked();
  gsh()->Dad_spawn();
  h->step(2);
  auto* car = h->find("/Actors/PlayerCar")->get<bw::CarController>();
  EXPECT_FALSE(car->canControl);
  h->set_axis("Horizontal", 1);  // the car stands 3 to his right
  ASSERT_TRUE(h->run_until([&] { return h->active("/OverlayCanvas/FadeToBlack"); }, 3));
  h->set_axis("Horizontal", 0);
  h->run(2.1);
  EXPECT_TRUE(car->canControl);
  EXPECT_TRUE(h->active("/Cameras/VehicleCam"));
  EXPECT_FALSE(h->active("/Cameras/ThirdPersonCam"));
  EXPECT_TRUE(h->active("/ControlsCanvas/GP_3/VehicleControls"));
  EXPECT_FALSE(h->active("/ControlsCanvas/GP_3/ThirdPersonControls"));
  gsh()->Car_spawn();  // driven: the zone on the parked marker goes with it
  EXPECT_FALSE(h->active("/Actors/PlayerCar/ParkedMarker/EnterZone"));
}

struct WalkingCamera : ActorScene {};

TEST_F(WalkingCamera, PullsInShortOfAPostBesideItsLineOfSightAndEasesBackOut) {
  // The camera trails 4 behind, looking along +z; a thin post stands a third of a unit to the side, 2 behind.
  load(R"({"name": "Walker", "transform": {"position": [0, 0, 0]}},
          {"name": "Post", "transform": {"position": [0.32, 1.5, -2]}, "components": [{"type": "BoxCollider", "size": [0.1, 3, 0.1]}]},
          {"name": "Cam", "components": [{"type": "Camera"}, {"type": "ThirdPersonCamera", "target": "/Walker", "pitch": 0, "follow_rate": 1000}]})");
  frames(3);
  const float d = glm::distance(find("/Cam")->position(), bw::Vec3(0, 1.5f, 0));
  EXPECT_LT(d, 2.0f - 0.35f) << "the near plane's corners stay short of the post";
  EXPECT_GT(d, 1.2f);
  EXPECT_NEAR(find("/Cam")->get<bw::ThirdPersonCamera>()->lift(), 0.0f, 1.0f) << "a post is no reason to rise";
  find("/Post")->set_position({3, 1.5f, -2});
  frames(2);
  EXPECT_LT(glm::distance(find("/Cam")->position(), bw::Vec3(0, 1.5f, 0)), 3.0f) << "out again gently";
  seconds(2);
  EXPECT_NEAR(glm::distance(find("/Cam")->position(), bw::Vec3(0, 1.5f, 0)), 4.0f, 0.01f);
}

TEST_F(WalkingCamera, WithNoRoomToRiseAWallCloseBehindMovesTheViewToTheEyesUntilThereIsRoomAgain) {
  // Looking along +z with a wall 1.2 behind, and a view that may not rise: pulled in nearer than
  // the close distance, it moves to the eyes.
  load(R"({"name": "Walker", "transform": {"position": [0, 0, 0]}},
          {"name": "Wall", "transform": {"position": [0, 1.5, -1.2]}, "components": [{"type": "BoxCollider", "size": [6, 3, 0.1]}]},
          {"name": "Cam", "components": [{"type": "ThirdPersonCamera", "target": "/Walker", "pitch": 0, "follow_rate": 1000,
                                          "close_distance": 1.2, "eye_forward": 0.3, "rise_pitch": 0}]})");
  frames(3);
  auto* cam = find("/Cam")->get<bw::ThirdPersonCamera>();
  EXPECT_TRUE(cam->close_view());
  EXPECT_NEAR(glm::distance(find("/Cam")->position(), bw::Vec3(0, 1.5f, 0.3f)), 0.0f, 1e-3f);
  struct Step {
    float wall_z;
    bool close;
  };
  // Half a unit of room more than the close distance before it goes back: no flicker at the edge.
  for (const Step& s : {Step{-2.1f, true}, Step{-2.5f, false}, Step{-2.1f, false}, Step{-1.6f, true}}) {
    find("/Wall")->set_position({0, 1.5f, s.wall_z});
    frames(3);
    EXPECT_EQ(cam->close_view(), s.close) << "wall at " << s.wall_z;
  }
}

// A distance from a point to an unturned box.
float box_distance(bw::Vec3 p, bw::Vec3 centre, bw::Vec3 size) {
  return glm::length(glm::max(glm::abs(p - centre) - size * 0.5f, bw::Vec3(0)));
}

TEST_F(WalkingCamera, InARoomWithoutACeilingItRisesToKeepThePlayerAndTheRoomInSight) {
  // The house's corridor: 2.5 wide between walls 3 high, a doorway's wall across it. The walker
  // goes along it with the view turned square to its wall, then the view turns a full circle.
  // In every frame the near plane stays out of the walls, the walker's head is in sight, walls
  // between the camera and him fill less than a third of the picture and walls close beyond him
  // never nearly all of it.
  struct Box {
    bw::Vec3 at, size;
  };
  const Box boxes[] = {{{-1.3f, 1.5f, 0}, {0.1f, 3, 16}}, {{1.3f, 1.5f, 0}, {0.1f, 3, 16}}, {{0, 1.5f, 6}, {2.5f, 3, 0.1f}}};
  std::string scene = R"({"name": "Walker", "transform": {"position": [0, 0, -5]}},
      {"name": "Floor", "transform": {"position": [0, -0.05, 0]}, "components": [{"type": "BoxCollider", "size": [40, 0.1, 40]}]},
      {"name": "Cam", "components": [{"type": "Camera", "field_of_view": 60},
        {"type": "ThirdPersonCamera", "target": "/Walker", "follow_rate": 1000, "close_distance": 1.2}]})";
  for (const Box& b : boxes)
    scene += R"(, {"name": "Wall", "transform": {"position": [)" + std::to_string(b.at.x) + "," + std::to_string(b.at.y) + "," +
             std::to_string(b.at.z) + R"(]}, "components": [{"type": "BoxCollider", "size": [)" + std::to_string(b.size.x) + "," +
             std::to_string(b.size.y) + "," + std::to_string(b.size.z) + "]}]}";
  load(scene);
  bw::Object* walker = find("/Walker");
  walker->set_euler({0, 90, 0});
  frames(1);
  auto* follow = find("/Cam")->get<bw::ThirdPersonCamera>();
  const bw::Camera* cam = get<bw::Camera>("/Cam");
  const float reach = cam->near_plane_reach(16.0f / 9.0f);
  // A 5 by 5 grid of rays over the whole picture: the shares of it that are walls between the
  // camera and the walker's head, and walls up to 1.5 beyond him.
  auto wall_shares = [&](bw::Vec3 eye, float to_focus) {
    const bw::Object* c = cam->object();
    const float tv = std::tan(glm::radians(cam->field_of_view) * 0.5f), th = tv * 16.0f / 9.0f;
    int before = 0, beyond = 0;
    for (int ix = -2; ix <= 2; ++ix)
      for (int iy = -2; iy <= 2; ++iy) {
        const bw::Vec3 dir = glm::normalize(c->forward() + c->right() * (th * ix / 2.0f) + c->up() * (tv * iy / 2.0f));
        bw::RaycastHit hit;
        if (!bw::raycast(h->world(), eye, dir, to_focus + 1.5f, bw::all_layers, hit, bw::QueryTriggers::ignore, walker) ||
            hit.normal.y >= 0.7f)
          continue;
        const float depth = glm::dot(hit.point - eye, c->forward());
        before += depth < to_focus;
        beyond += depth < to_focus + 1.5f;
      }
    return std::pair{before / 25.0f, beyond / 25.0f};
  };
  int bad = 0, frame = 0;
  std::string first;
  auto check = [&] {
    ++frame;
    const bw::Vec3 eye = cam->object()->position(), head = walker->position() + follow->target_offset;
    float clear = 1e9f;
    for (const Box& b : boxes) clear = std::min(clear, box_distance(eye, b.at, b.size));
    bw::RaycastHit hit;
    const float to_head = glm::distance(eye, head);
    const bool head_hidden = to_head > 0.05f && bw::raycast(h->world(), eye, head - eye, to_head, bw::all_layers, hit,
                                                            bw::QueryTriggers::ignore, walker);
    const auto [before, beyond] = wall_shares(eye, to_head);
    if (clear < reach || head_hidden || before >= 0.5f || beyond >= 0.8f || follow->close_view()) {
      if (bad++ == 0)
        first = "frame " + std::to_string(frame) + ": clearance " + std::to_string(clear) + ", head hidden " +
                std::to_string(head_hidden) + ", walls before " + std::to_string(before) + " and beyond " +
                std::to_string(beyond) + ", eyes " + std::to_string(follow->close_view());
    }
  };
  frames(30);                      // the view settles
  for (int i = 0; i < 170; ++i) {  // to 2.5 short of the wall across
    walker->set_position({0, 0, -5.0f + i * 0.05f});
    frames(1);
    check();
  }
  h->set_axis("Mouse X", 1);
  for (int i = 0; i < 180; ++i) {
    frames(1);
    check();
  }
  EXPECT_EQ(bad, 0) << "frames of " << frame << " with a bad view; the first at " << first;
  h->set_axis("Mouse X", 0);
  EXPECT_GT(follow->lift(), 20.0f) << "risen over the walls";
}

}  // namespace
}  // namespace brightwood::test
