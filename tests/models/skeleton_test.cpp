#include "platform/anim/skeleton.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "platform/render/model.hpp"
#include "tests/support/skinned_glb.hpp"

namespace bw {
namespace {

std::unique_ptr<Model> column() {
  std::string why;
  auto m = load_model(testing::SkinnedModel().glb(), why);
  EXPECT_NE(m, nullptr) << why;
  return m;
}

float angle_z(const Quat& q) { return glm::degrees(glm::roll(q)); }

// Between keys a rotation turns part of the way; a looping clip wraps round its length, a held
// one stays at its last key; a step channel jumps at its keys.
TEST(Skeleton, SamplesClipsBetweenKeysLoopedOrHeld) {
  auto m = column();
  const Skeleton& s = m->skeleton;
  const SkeletonClip& bend = m->clips[0];
  Pose p;
  sample_clip(s, bend, 0.5, false, p);
  EXPECT_NEAR(angle_z(p[1].rotation), 45, 1e-3);
  EXPECT_EQ(p[1].translation, Vec3(0, 1, 0)) << "what the clip does not move keeps its rest";
  EXPECT_EQ(p[0].translation, Vec3(0));
  sample_clip(s, bend, 1.25, true, p);
  EXPECT_NEAR(angle_z(p[1].rotation), 22.5, 1e-3);
  sample_clip(s, bend, -0.25, true, p);
  EXPECT_NEAR(angle_z(p[1].rotation), 67.5, 1e-3);
  sample_clip(s, bend, 7.0, false, p);
  EXPECT_NEAR(angle_z(p[1].rotation), 90, 1e-3);

  const SkeletonClip& lift = m->clips[1];
  sample_clip(s, lift, 1.9, false, p);
  EXPECT_EQ(p[0].translation, Vec3(0)) << "a step key holds until the next";
  sample_clip(s, lift, 2.0, false, p);
  EXPECT_EQ(p[0].translation, Vec3(0, 1, 0));
}

// A cubic spline's keys carry tangents beside each value: the values are read, blended linearly.
TEST(Skeleton, ReadsCubicSplineKeysAsTheirValues) {
  testing::SkinnedModel t;
  const float h = 0.70710678f;
  const std::size_t at = t.bin.size();
  testing::put(t.bin, std::vector<float>{9, 9, 9, 9, 0, 0, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, h, h, 9, 9, 9, 9});
  t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 96}});
  t.gltf["accessors"].push_back(
      {{"bufferView", t.gltf["bufferViews"].size() - 1}, {"componentType", 5126}, {"count", 6}, {"type", "VEC4"}});
  t.gltf["buffers"][0]["byteLength"] = t.bin.size();
  t.gltf["animations"][0]["samplers"][0]["output"] = t.gltf["accessors"].size() - 1;
  t.gltf["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE";
  std::string why;
  auto m = load_model(t.glb(), why);
  ASSERT_NE(m, nullptr) << why;
  Pose p;
  sample_clip(m->skeleton, m->clips[0], 0.5, false, p);
  EXPECT_NEAR(angle_z(p[1].rotation), 45, 1e-3);
}

TEST(Skeleton, BlendsPosesByWeight) {
  auto m = column();
  const Skeleton& s = m->skeleton;
  Pose a, b;
  sample_clip(s, m->clips[0], 1.0, false, a);  // bent 90 degrees
  sample_clip(s, m->clips[1], 2.0, false, b);  // lifted, straight
  blend_poses(a, b, 0.25f);
  EXPECT_NEAR(angle_z(a[1].rotation), 67.5, 1e-3);
  EXPECT_NEAR(a[0].translation.y, 0.25f, 1e-6);
  // The short way round: +170 and -170 degrees meet at 180, not at 0.
  Pose c = s.rest_pose(), d = s.rest_pose();
  c[1].rotation = glm::angleAxis(glm::radians(170.0f), Vec3(0, 0, 1));
  d[1].rotation = glm::angleAxis(glm::radians(-170.0f), Vec3(0, 0, 1));
  blend_poses(c, d, 0.5f);
  EXPECT_NEAR(std::abs(angle_z(c[1].rotation)), 180, 1e-2);
}

// The skin matrices take a vertex of the bind pose, in the engine's axes (x mirrored), to where
// the pose puts it: with the top bent 90 degrees about z, the column's top folds over.
TEST(Skeleton, SkinMatricesMoveBindPoseVerticesWithTheirBones) {
  auto m = column();
  const Skeleton& s = m->skeleton;
  std::vector<Mat4> joints;
  skin_matrices(s, s.rest_pose(), joints);
  ASSERT_EQ(joints.size(), 2u);
  for (const Mat4& j : joints)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(j[c][r], c == r ? 1.0f : 0.0f, 1e-6) << "the rest pose is the bind pose";
  Pose p;
  sample_clip(s, m->clips[0], 1.0, false, p);
  skin_matrices(s, p, joints);
  auto at = [&](int joint, Vec3 v) { return Vec3(joints[static_cast<std::size_t>(joint)] * Vec4(v, 1)); };
  const auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(at(1, Vec3(0, 2, 0)), Vec3(1, 1, 0))) << "the top's upper end turns about the knee";
  EXPECT_TRUE(near(at(1, Vec3(-1, 2, 0)), Vec3(1, 2, 0)));
  EXPECT_TRUE(near(at(0, Vec3(-1, 0, 0)), Vec3(-1, 0, 0))) << "the root does not move";
  // The rigid cap rides on the top bone.
  const ModelPart& cap = m->find("Cap")->parts[0];
  EXPECT_TRUE(near(at(cap.skin[0].joints[0], cap.vertices[0].position), Vec3(1.5f, 1, 0)));

  std::vector<Mat4> global;
  global_matrices(s, p, global);
  EXPECT_TRUE(near(Vec3(global[1][3]), Vec3(0, 1, 0))) << "the top bone's origin, in glTF's axes";
  EXPECT_EQ(mirror_x(mirror_x(global[1])), global[1]);
}

// Blender's exporter, as art/lib/export.py calls it: the armature's node above the bones, each
// action an animation, a still piece parented to a bone, and clips sampled at every frame.
TEST(Skeleton, LoadsWhatBlendersExporterWrites) {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/data/models/test/test_rig.glb", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  auto m = load_model(bytes.str(), why);
  ASSERT_NE(m, nullptr) << why;
  EXPECT_EQ(m->bone_names(), "root, spine, head");
  EXPECT_EQ(m->clip_names(), "idle, jump, lie, run, talk, walk");
  const ModelMesh* body = m->find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->skinned);
  EXPECT_NEAR(body->high.y, 1.8f, 1e-4) << "standing on y = 0, as tall as made";
  EXPECT_NEAR(body->low.y, 0.0f, 1e-4);
  const ModelMesh* nose = m->find("Nose");
  ASSERT_NE(nose, nullptr);
  EXPECT_EQ(nose->parts[0].skin[0].joints[0], m->skeleton.find("head"));
  EXPECT_GT(nose->low.z, 0.1f) << "the front is +z";

  // In the rest pose the skin matrices leave the bind pose alone; walking bends the spine.
  std::vector<Mat4> joints;
  skin_matrices(m->skeleton, m->skeleton.rest_pose(), joints);
  for (const Mat4& j : joints) EXPECT_NEAR(glm::length(Vec3(j * Vec4(0, 1.6f, 0, 1)) - Vec3(0, 1.6f, 0)), 0, 1e-4);
  Pose p;
  sample_clip(m->skeleton, m->clips[static_cast<std::size_t>(m->find_clip("walk"))], 0.0, true, p);
  skin_matrices(m->skeleton, p, joints);
  const Vec3 top(joints[static_cast<std::size_t>(m->skeleton.find("head"))] * Vec4(0, 1.8f, 0, 1));
  EXPECT_GT(std::abs(top.x), 0.1f) << "the head leans to a side";
  EXPECT_NEAR(top.z, 0, 1e-3) << "and not forward";
}

}  // namespace
}  // namespace bw
