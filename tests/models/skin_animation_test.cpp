#include "platform/render/skin_animation.hpp"

#include <map>

#include "models_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/data_root.hpp"
#include "platform/render/bone_follower.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "tests/support/data_folder.hpp"
#include "tests/support/skinned_glb.hpp"

namespace bw::test {
namespace {

// The two-bone column with a clip for each name (each bends the top), lengths 1 s.
std::string column_with(const std::vector<std::string>& clips) {
  testing::SkinnedModel t;
  const nlohmann::json bend = t.gltf["animations"][0];
  t.gltf["animations"] = nlohmann::json::array();
  for (const std::string& c : clips) {
    nlohmann::json a = bend;
    a["name"] = c;
    t.gltf["animations"].push_back(a);
  }
  return t.glb();
}

const std::vector<std::string> every_clip = {"idle", "walk", "run", "jump", "lie", "talk", "attack", "Bark"};

struct SkinScene : testing::DataFolder, ModelsWorld {
  DataRoot root;
  void SetUp() override {
    DataFolder::SetUp();
    root.folder = dir;
    world.provide<DataRoot>(&root);
  }

  // A model object under an animated one, as the templates make them.
  MeshRenderer* character(const std::string& file, Animator** animator = nullptr, Vec3 at = Vec3(0)) {
    Object* top = world.create("Dog");
    top->set_position(at);
    if (animator != nullptr) *animator = top->add<Animator>();
    Object* body = world.create("Model", top);
    body->set_active(false);
    auto* r = body->add<MeshRenderer>();
    r->model = file;
    body->set_active(true);
    return r;
  }
  // Clip name to weight, of what the renderer plays now.
  static std::map<std::string, float> playing(MeshRenderer& r) {
    std::map<std::string, float> out;
    for (const auto& t : r.skin_state(0).player.tracks())
      if (t.weight > 0.001f) out[r.loaded_model()->clips[static_cast<std::size_t>(t.clip)].name] += t.weight;
    return out;
  }
};

// What the animator says chooses the clips: a state the model has a clip for plays it, else the
// parameters do (lying, airborne, attacking, talking still, else idle to walk to run by speed);
// a clip the model lacks gives way to one it has.
TEST_F(SkinScene, ChoosesClipsFromTheAnimatorAndFallsBackOnClipsTheModelLacks) {
  write("models/all.glb", column_with(every_clip));
  write("models/few.glb", column_with({"idle", "walk"}));
  struct Case {
    const char* what;
    const char* file;
    std::function<void(Animator&)> set;
    std::map<std::string, float> plays;
  };
  const std::vector<Case> cases = {
      {"still", "models/all.glb", [](Animator&) {}, {{"idle", 1}}},
      {"half speed", "models/all.glb", [](Animator& a) { a.set_float("speed", 0.5f); }, {{"idle", 0.5f}, {"walk", 0.5f}}},
      {"walking", "models/all.glb", [](Animator& a) { a.set_bool("walking", true); }, {{"walk", 1}}},
      {"running", "models/all.glb", [](Animator& a) { a.set_bool("Run", true); }, {{"run", 1}}},
      {"in the air", "models/all.glb", [](Animator& a) { a.set_bool("onAir", true); }, {{"jump", 1}}},
      {"lying beats the rest",
       "models/all.glb",
       [](Animator& a) {
         a.set_bool("Died", true);
         a.set_bool("Run", true);
       },
       {{"lie", 1}}},
      {"attacking", "models/all.glb", [](Animator& a) { a.set_trigger("Attack1"); }, {{"attack", 1}}},
      {"talking still", "models/all.glb", [](Animator& a) { a.set_bool("talk", true); }, {{"talk", 1}}},
      {"talking on the move walks",
       "models/all.glb",
       [](Animator& a) {
         a.set_bool("talk", true);
         a.set_bool("walking", true);
       },
       {{"walk", 1}}},
      {"a state the model has a clip for, in any case", "models/all.glb", [](Animator& a) { a.play("bark"); }, {{"Bark", 1}}},
      {"a walk state walks by the parameters",
       "models/all.glb",
       [](Animator& a) {
         a.play("Walk");
         a.set_bool("Run", true);
       },
       {{"run", 1}}},
      {"no run clip: a faster walk", "models/few.glb", [](Animator& a) { a.set_bool("Run", true); }, {{"walk", 1}}},
      {"no lie clip: idle", "models/few.glb", [](Animator& a) { a.set_bool("Died", true); }, {{"idle", 1}}},
      {"a state without a clip: the parameters", "models/few.glb", [](Animator& a) { a.play("Bark"); }, {{"idle", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Animator* a = nullptr;
    MeshRenderer* r = character(c.file, &a);
    c.set(*a);
    frames(30);
    EXPECT_EQ(playing(*r).size(), c.plays.size());
    for (const auto& [name, weight] : c.plays) EXPECT_NEAR(playing(*r)[name], weight, 0.02f) << name;
    EXPECT_TRUE(models.skins.drives(a)) << "the procedural poses leave it alone";
    world.destroy(a->object());
    frames(1);
  }
}

// A change fades over a fifth of a second; a one-shot asked for again starts over; looping
// clips start at each model's own time.
TEST_F(SkinScene, CrossFadesAndRestartsOneShots) {
  write("models/all.glb", column_with(every_clip));
  Animator* a = nullptr;
  MeshRenderer* r = character("models/all.glb", &a);
  frames(30);
  a->set_bool("onAir", true);
  frames(6);  // 0.1 s
  EXPECT_NEAR(playing(*r)["jump"], 0.5f, 0.05f);
  EXPECT_NEAR(playing(*r)["idle"], 0.5f, 0.05f);
  frames(12);
  EXPECT_EQ(playing(*r), (std::map<std::string, float>{{"jump", 1}}));
  frames(60);  // the jump has ended and holds its last pose
  auto jump_time = [&] {
    for (const auto& t : r->skin_state(0).player.tracks())
      if (r->loaded_model()->clips[static_cast<std::size_t>(t.clip)].name == "jump") return t.time;
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(jump_time(), 1.0);
  a->set_bool("onAir", false);
  frames(30);
  a->set_bool("onAir", true);
  frames(3);
  EXPECT_NEAR(jump_time(), 0.05, 0.01) << "a second jump plays from its start";
  // A disabled animator holds the pose.
  a->set_enabled(false);
  const std::vector<Mat4> held = *r->skin_matrices();
  frames(10);
  EXPECT_EQ(*r->skin_matrices(), held);
  a->set_enabled(true);
  // Lying down holds at its end even where the animator's own clip of that name loops.
  AnimationClip lie;
  lie.name = "Lie";
  lie.loop = true;
  a->clips = {lie};
  a->play("Lie");
  frames(90);
  auto lie_time = [&] {
    for (const auto& t : r->skin_state(0).player.tracks())
      if (r->loaded_model()->clips[static_cast<std::size_t>(t.clip)].name == "lie") return t.time;
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(lie_time(), 1.0);

  // Two models side by side do not idle in step.
  MeshRenderer* other = character("models/all.glb", nullptr, Vec3(2, 0, 0));
  frames(2);
  EXPECT_NE(r->skin_state(0).player.tracks().front().time, other->skin_state(0).player.tracks().front().time);
}

// Without an animator a model loops its `clip`, or idles; the walk cycle keeps pace with the
// ground speed.
TEST_F(SkinScene, PlaysItsOwnClipWithoutAnimatorAndWalksAtTheGroundSpeed) {
  write("models/all.glb", column_with(every_clip));
  MeshRenderer* still = character("models/all.glb");
  MeshRenderer* barking = character("models/all.glb", nullptr, Vec3(3, 0, 0));
  barking->clip = "bark";
  frames(20);
  EXPECT_EQ(playing(*still), (std::map<std::string, float>{{"idle", 1}}));
  EXPECT_EQ(playing(*barking), (std::map<std::string, float>{{"Bark", 1}}));
  ASSERT_NE(still->skin_matrices(), nullptr);
  EXPECT_EQ(still->skin_matrices()->size(), 2u);

  Animator* a = nullptr;
  MeshRenderer* r = character("models/all.glb", &a);
  a->set_bool("walking", true);
  auto walked = [&](float speed) {
    Object* o = a->object();
    double before = 0;
    for (int i = 0; i < 60; ++i) {
      o->set_position(o->position() + Vec3(0, 0, speed / 60));
      frames(1);
      if (i == 49) before = r->skin_state(0).player.tracks().front().time;
    }
    double d = r->skin_state(0).player.tracks().front().time - before;
    return d < 0 ? d + 1 : d;  // a second's cycle, wrapped
  };
  EXPECT_NEAR(walked(1.4f), 10.0 / 60, 0.02) << "at the speed it was made for";
  EXPECT_NEAR(walked(2.1f), 15.0 / 60, 0.02) << "half as fast again";
}

// A follower sits where the scene puts it in the bind pose and moves as its bone moves it; a
// follower whose bone no model above it has stays put.
TEST_F(SkinScene, BoneFollowersMoveWithTheirBone) {
  write("models/all.glb", column_with({"idle", "Bark"}));
  Animator* a = nullptr;
  MeshRenderer* r = character("models/all.glb", &a, Vec3(5, 0, 0));
  Object* hat = world.create("HatSlot", a->object());
  hat->set_local_position(Vec3(0, 2, 0));
  hat->add<BoneFollower>()->bone = "top";
  Object* lost = world.create("Lost", a->object());
  lost->set_local_position(Vec3(0, 2, 0));
  lost->add<BoneFollower>()->bone = "tail";
  a->play("Bark");
  frames(90);  // bent a quarter turn about z at the clip's end
  EXPECT_EQ(hat->get<BoneFollower>()->followed(), r);
  EXPECT_NEAR(glm::length(hat->position() - Vec3(6, 1, 0)), 0, 1e-4) << "folded over with the top bone";
  EXPECT_NEAR(std::abs(glm::dot(hat->up(), Vec3(1, 0, 0))), 1, 1e-4) << "and turned with it";
  EXPECT_EQ(lost->get<BoneFollower>()->followed(), nullptr);
  EXPECT_EQ(lost->position(), Vec3(5, 2, 0));
}

}  // namespace
}  // namespace bw::test
