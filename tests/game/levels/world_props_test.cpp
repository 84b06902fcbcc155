// Small world behaviours: timed switches, banners, doors and shutters, the path stop, the fan,
// scrolling water and the dust by mode.
#include "game/levels/water_offset.hpp"
#include "levels_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_catalog.hpp"

namespace brightwood::test {
namespace {

using WorldProps = LevelsFixture;

TEST_F(WorldProps, TimedSwitchesRunOnceAndActivationsRepeat) {
  load(3, R"({"children": [
      {"name": "Panel"}, {"name": "PanelOff", "components": [{"type": "Paneloff", "Panel": "../Panel"}]},
      {"name": "Sparks", "components": [{"type": "DisableParticle"}]},
      {"name": "Puff", "active": false, "components": [{"type": "DestroyMe", "duration": 0.5}]}]})");
  const std::string lvl = level_path();
  // The two checks at 3.95 s and 4.05 s bracket a four-second delay.
  h->run(3.95);
  EXPECT_TRUE(h->active(lvl + "/Sparks"));
  h->run(0.1);
  EXPECT_FALSE(h->active(lvl + "/Sparks"));
  // A second life of the effect does not switch it off again.
  obj(lvl + "/Sparks")->set_active(true);
  // Longer than the four-second delay, so a timer restarted by the second activation would have
  // fired by now.
  h->run(5);
  EXPECT_TRUE(h->active(lvl + "/Sparks"));
  // The clock now stands at 13.05 s. The panel's switch-off is tested only against this upper
  // limit, not at an exact moment.
  h->run(4);
  EXPECT_FALSE(h->active(lvl + "/Panel"));

  // DestroyMe: a deactivation before its time cancels; the next activation counts afresh.
  obj(lvl + "/Puff")->set_active(true);
  // Part of the 0.5 s duration is used up before the deactivation, so a count that merely paused
  // would differ from one that starts again.
  h->run(0.3);
  obj(lvl + "/Puff")->set_active(false);
  h->run(1);
  // The object must still exist, though inactive, because the next line activates it.
  ASSERT_NE(h->find(lvl + "/Puff"), nullptr);
  obj(lvl + "/Puff")->set_active(true);
  // Counted together, 0.3 s and 0.45 s exceed the duration, so surviving here proves that the
  // count began again at zero. The next 0.1 s takes it to 0.55 s and the object is gone.
  h->run(0.45);
  EXPECT_NE(h->find(lvl + "/Puff"), nullptr);
  h->run(0.1);
  EXPECT_EQ(h->find(lvl + "/Puff"), nullptr);
}

TEST_F(WorldProps, ABannerShowsARandomPictureAtItsSizeAndHidesAfterOnePointTwoSeconds) {
  h->world().facility<bw::SpriteCatalog>()->add("great", bw::Vec2(300, 80));
  struct Case {
    std::string fields;
    std::string sprite;  // shown afterwards
  };
  // The list holds one picture, which makes the random choice predictable. The other two cases, an
  // empty list and a missing Slogan target, must leave the old sprite in place and still hide the
  // banner on time.
  for (const Case& c : {Case{R"("Slogan": "./", "Slogan_sprites": ["great"])", "great"},
                        Case{R"("Slogan": "./", "Slogan_sprites": [])", "old"}, Case{R"("Slogan_sprites": ["great"])", "old"}}) {
    SCOPED_TRACE(c.fields);
    fresh();
    // The sprite's size is registered again after fresh() and before the banner is activated,
    // because the size check below relies on this entry.
    h->world().facility<bw::SpriteCatalog>()->add("great", bw::Vec2(300, 80));
    load(2, R"({"children": [{"name": "Banner", "active": false, "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": "old"}, {"type": "Auto_hide", )" +
                c.fields + "}]}]}");
    bw::Object* banner = obj(level_path() + "/Banner");
    banner->set_active(true);
    // Read with no frame in between, so the picture has to be set during activation.
    EXPECT_EQ(banner->get<bw::Image>()->sprite, c.sprite);
    if (c.sprite == "great") {
      EXPECT_EQ(banner->get<bw::RectTransform>()->size_delta, bw::Vec2(300, 80));
    }
    // The checks at 1.15 s and 1.25 s enclose the hiding time.
    h->run(1.15);
    EXPECT_TRUE(banner->active_self());
    h->run(0.1);
    EXPECT_FALSE(banner->active_self());
  }
}

TEST_F(WorldProps, TheDoorStopsFourSecondsAfterEachEntryAndTheShutterStaysUp) {
  load(1, R"({"children": [
      {"name": "Door", "components": [{"type": "Animator", "enabled": false}, {"type": "AutomaticDoorOpen"}]},
      {"name": "ShutterZone", "components": [{"type": "shutterup", "shutter": "../Shutter"}]},
      {"name": "Shutter", "components": [{"type": "Animator", "enabled": false}]},
      {"name": "Lights", "components": [{"type": "partical", "particals": "../Sparkle"}]}, {"name": "Sparkle", "active": false}]})",
       R"(, {"name": "Walker", "tag": "Player"}, {"name": "Ball"})");
  const std::string lvl = level_path();
  auto* door = get<bw::Animator>(lvl + "/Door");
  // The ball has no Player tag, so its entry must not start the door.
  enter(lvl + "/Door", "/Ball");
  EXPECT_FALSE(door->enabled());
  enter(lvl + "/Door", "/Walker");
  EXPECT_TRUE(door->enabled());
  h->run(2);
  // Entries are at 0 s and 2 s, and each schedules its own stop, at 4 s and 6 s. The second
  // neither cancels nor delays the first.
  enter(lvl + "/Door", "/Walker");
  h->run(2.05);
  EXPECT_FALSE(door->enabled());  // the first entry's stop, on time
  // Switched on by hand at 4.05 s, since a second stop could not be seen on an animator that is
  // already off. It still runs at 5.95 s and is off at 6.05 s.
  door->set_enabled(true);
  h->run(1.9);
  EXPECT_TRUE(door->enabled());
  h->run(0.1);
  EXPECT_FALSE(door->enabled());  // the second entry's stop

  enter(lvl + "/ShutterZone", "/Walker");
  // Well beyond the door's four seconds, to show that the shutter has no such stop.
  h->run(10);
  EXPECT_TRUE(get<bw::Animator>(lvl + "/Shutter")->enabled());
  enter(lvl + "/Lights", "/Walker");
  EXPECT_TRUE(h->active(lvl + "/Sparkle"));
}

struct WorldPropsWithTemplate : LevelsFixture {
  void SetUp() override {
    LevelsFixture::SetUp();
    // Set here so that it is in place before the test calls load(), where the level's "@Hospital"
    // reference uses it.
    templates = R"({"Hospital": {"name": "Hospital", "transform": {"position": [10, 0, 0]}}})";
  }
};

TEST_F(WorldPropsWithTemplate, SwitchesListsAndCopiesInTheHospitalOnEveryEntry) {
  load(1, R"({"children": [{"name": "A", "active": false}, {"name": "B"},
      {"name": "Switch", "components": [{"type": "objects_on_off", "object_on": ["../A"], "object_off": ["../B"],
        "env": true, "hospital": "@Hospital"}]}]})",
       R"(, {"name": "Walker", "tag": "Player"})");
  const std::string lvl = level_path();
  enter(lvl + "/Switch", "/Walker");
  EXPECT_TRUE(h->active(lvl + "/A"));
  EXPECT_FALSE(h->active(lvl + "/B"));
  ASSERT_NE(h->find("/Hospital"), nullptr);
  // The copy appears at the root, outside the level, and keeps the template's position.
  EXPECT_EQ(obj("/Hospital")->position(), bw::Vec3(10, 0, 0));
  enter(lvl + "/Switch", "/Walker");
  int copies = 0;
  // A lookup by path gives one object, so copies sharing a name are counted over the roots, each
  // match adding one.
  for (const auto& root : h->world().roots()) copies += root->name() == "Hospital";
  EXPECT_EQ(copies, 2);
}

TEST_F(WorldProps, ThePathHaltsWhileThePlayerStandsInItsVolume) {
  // At speed 6 the path of 100 units is far longer than the test needs, so the bus cannot stop
  // merely by reaching its end.
  load(1, R"({"children": [{"name": "Bus", "components": [{"type": "SplineMover", "speed": 6, "points": [[0, 0, 0], [0, 0, 100]]},
      {"type": "stopTrigger"}]}]})",
       R"(, {"name": "Walker", "tag": "Player"})");
  const std::string bus = level_path() + "/Bus";
  h->run(1);
  enter(bus, "/Walker");
  const bw::Vec3 held = obj(bus)->position();
  // A bus that kept moving would cover about 12 units in this time.
  h->run(2);
  EXPECT_EQ(obj(bus)->position(), held);
  leave(bus, "/Walker");
  h->run(1);
  // A free second is worth about 6 units; asking for more than 4 leaves room for frame timing
  // around the exit.
  EXPECT_GT(obj(bus)->position().z, held.z + 4);
}

TEST_F(WorldProps, TheFanTurnsAndTheWaterScrollsItsOwnMaterial) {
  auto* lib = h->world().facility<bw::MaterialLibrary>();
  lib->get("water");
  load(1, R"({"children": [{"name": "Fan", "components": [{"type": "fan_rotation"}]},
      {"name": "Pond", "components": [{"type": "MeshRenderer", "material": "water"}, {"type": "water_offset", "speed": 10}]},
      {"name": "Still", "components": [{"type": "MeshRenderer", "material": "water"}, {"type": "water_offset", "speed": 0}]},
      {"name": "Pool", "components": [{"type": "MeshRenderer", "material": "water"}]}]})");
  const std::string lvl = level_path();
  h->run(0.3);
  // A quarter turn in 0.3 s means 300 degrees per second. The absolute value leaves the direction
  // open.
  EXPECT_NEAR(std::fabs(obj(lvl + "/Fan")->local_euler().x), 90.0f, 1.0f);
  h->run(0.7);
  // Looks up the material by the name the renderer holds now, so it follows a renderer that has
  // been given a material of its own.
  auto material = [&](const std::string& p) { return lib->find(get<bw::MeshRenderer>(lvl + p)->material); };
  ASSERT_NE(material("/Pond"), material("/Pool"));
  EXPECT_NEAR(material("/Pond")->main_texture_offset.x, 1.98f, 1e-5f);
  // After one second in total, speed 10 has added 1.0 to the starting offset of 3.11, a tenth of
  // the speed per second. The tolerance allows for frame timing, whereas x does not scroll and is
  // checked closely.
  EXPECT_NEAR(material("/Pond")->main_texture_offset.y, 3.11f + 1.0f, 0.03f);
  // Speed 0 still applies the starting offset, but nothing is added to it.
  EXPECT_EQ(material("/Still")->main_texture_offset, bw::Vec2(1.98f, 3.11f));
  // The pool has no scrolling component, so any offset here would mean that the shared material
  // had been changed.
  EXPECT_EQ(material("/Pool")->main_texture_offset, bw::Vec2(0, 0));
}

// The paddle mill's blades hit the dog: they turn with the physics steps, not with the frames
// drawn, or a slow frame rate moves them in jumps the physics steps in between never see.
TEST_F(WorldProps, AMillWithABodyTurnsInThePhysicsSteps) {
  load(2, R"({"children": [{"name": "Mill", "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
      {"type": "fan_rotation"}]}]})");
  const std::string mill = level_path() + "/Mill";
  // One frame passes before the baseline is taken, so the angle and the physics clock are read
  // from a mill that is already running.
  h->step();
  const double from = h->world().time().fixed_time;
  const float start = obj(mill)->local_euler().x;
  for (int i = 0; i < 5; ++i) {
    h->step();
    // This is physics time in seconds, not a number of steps. A frame that runs no physics step
    // must leave the angle alone, while 0.02 s of physics time would be worth 6 degrees.
    const double steps = h->world().time().fixed_time - from;
    EXPECT_NEAR(obj(mill)->local_euler().x - start, 300.0f * static_cast<float>(steps), 0.01f) << "frame " << i;
  }
}

TEST_F(WorldProps, DustShowsOnlyInTheSecondModeWhileTheJoystickIsHeld) {
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    fresh();
    load(mode, R"({"children": [{"name": "Wheels", "components": [{"type": "dust_enabler"}], "children": [{"name": "Dust"}]}]})");
    const std::string dust = level_path() + "/Wheels/Dust";
    // The dust is loaded active, so it takes a frame for the component to hide it.
    h->step();
    EXPECT_FALSE(h->active(dust));
    // The held joystick is signalled through this stored value, and the dust must follow it within
    // one frame, both when it is set and when it is cleared.
    h->prefs().set_int(Keys::ispressing, 1);
    h->step();
    EXPECT_EQ(h->active(dust), mode == 2);
    h->prefs().set_int(Keys::ispressing, 0);
    h->step();
    EXPECT_FALSE(h->active(dust));
  }
}

}  // namespace
}  // namespace brightwood::test
