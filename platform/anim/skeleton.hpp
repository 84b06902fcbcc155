#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace bw {

// The most joints one skinned draw may use: the skinning shader's array.
constexpr std::size_t max_skin_joints = 32;

// Which joints move a vertex and by how much: up to four, weights summing to 1.
struct VertexSkin {
  std::uint8_t joints[4] = {0, 0, 0, 0};
  float weights[4] = {1, 0, 0, 0};
};

// A joint's local transform, relative to its parent joint.
struct JointPose {
  Vec3 translation{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};
using Pose = std::vector<JointPose>;

// The bones of a skinned model, parents before their children, in glTF's own axes (the skin
// matrices are turned into the engine's at the end, as the vertices were).
struct Skeleton {
  struct Joint {
    std::string name;
    int parent = -1;          // an earlier joint, or -1
    Mat4 above{1.0f};         // the nodes between it and its parent joint (or the model's root)
    Mat4 inverse_bind{1.0f};  // the model's bind space into the joint's
    JointPose rest;
  };
  std::vector<Joint> joints;

  int find(std::string_view name) const;
  Pose rest_pose() const;
};

enum class ChannelPath : std::uint8_t { translation, rotation, scale };

// One property of one joint over time; values are xyz (w unused) or a quaternion xyzw.
struct ClipChannel {
  int joint = 0;
  ChannelPath path = ChannelPath::rotation;
  bool step = false;         // held until the next key, not blended towards it
  std::vector<float> times;  // finite, non-decreasing
  std::vector<Vec4> values;  // one a key
};

struct SkeletonClip {
  std::string name;
  float length = 0;  // seconds: the last key of any channel
  std::vector<ClipChannel> channels;
};

// The clip at `time` seconds (wrapped round its length when looping, else held at its ends)
// into `out`, which starts as the rest pose: joints it does not move keep their rest.
void sample_clip(const Skeleton& s, const SkeletonClip& c, double time, bool loop, Pose& out);
// `a` moved towards `b` by `t` (0 keeps a, 1 is b): positions and scales blended, rotations
// turned the short way.
void blend_poses(Pose& a, const Pose& b, float t);
// Each joint's transform in the model (its parents' applied), glTF's axes.
void global_matrices(const Skeleton& s, const Pose& pose, std::vector<Mat4>& out);
// What moves a vertex of the bind pose to where the pose puts it, per joint, in the engine's
// axes (x mirrored from glTF's): the skinning matrices.
void skin_matrices(const Skeleton& s, const Pose& pose, std::vector<Mat4>& out);

// glTF's axes to the engine's and back (x mirrored): its own inverse.
Mat4 mirror_x(const Mat4& m);

}  // namespace bw
