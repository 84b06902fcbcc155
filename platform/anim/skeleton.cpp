/*
 * Turns keyed joint animation into the matrices that skin a mesh. sample_clip fills a pose with
 * parent-relative transforms, blend_poses mixes a second pose into the first, global_matrices
 * chains each joint onto its parent, and skin_matrices adds the inverse bind and the change of
 * axes. Nothing is remembered between calls: results go into vectors the caller owns and can
 * reuse.
 */
#include "platform/anim/skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bw {
namespace {

Vec4 sample_channel(const ClipChannel& c, float t) {
  const auto& times = c.times;
  if (times.size() == 1 || t <= times.front()) return c.values.front();
  if (t >= times.back()) return c.values.back();
  // The two returns above leave t strictly between the first and last key, so next and prev are
  // both valid. With keys at 0, 1 and 3, t = 1 gives next = 2, prev = 1 and f = 0.
  const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  const std::size_t prev = next - 1;
  if (c.step) return c.values[prev];
  const float span = times[next] - times[prev];
  const float f = span > 0 ? (t - times[prev]) / span : 1.0f;
  const Vec4 &a = c.values[prev], &b = c.values[next];
  if (c.path != ChannelPath::rotation) return a + (b - a) * f;
  const Quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
  // q and -q are the same rotation; negating one when the dot product is negative picks the
  // shorter arc.
  const Quat q = glm::slerp(qa, glm::dot(qa, qb) < 0 ? -qb : qb, f);
  return {q.x, q.y, q.z, q.w};
}

Mat4 local_matrix(const JointPose& p) {
  return glm::translate(Mat4(1.0f), p.translation) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1.0f), p.scale);
}

}  // namespace

int Skeleton::find(std::string_view name) const {
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == name) return static_cast<int>(i);
  return -1;
}

Pose Skeleton::rest_pose() const {
  Pose p(joints.size());
  for (std::size_t i = 0; i < joints.size(); ++i) p[i] = joints[i].rest;
  return p;
}

void sample_clip(const Skeleton& s, const SkeletonClip& c, double time, bool loop, Pose& out) {
  out.resize(s.joints.size());
  for (std::size_t i = 0; i < s.joints.size(); ++i) out[i] = s.joints[i].rest;
  double t = time;
  // fmod by zero is NaN, so an empty length is handled first. fmod also keeps the sign of its
  // input, hence the added length: -0.5 s in a 2 s clip becomes 1.5 s.
  if (c.length <= 0)
    t = 0;
  else if (loop)
    t = std::fmod(time, static_cast<double>(c.length)) + (time < 0 ? c.length : 0);
  else
    t = std::clamp(time, 0.0, static_cast<double>(c.length));
  const auto ft = static_cast<float>(t);
  for (const ClipChannel& ch : c.channels) {
    if (ch.joint < 0 || static_cast<std::size_t>(ch.joint) >= out.size() || ch.times.empty()) continue;
    const Vec4 v = sample_channel(ch, ft);
    JointPose& j = out[static_cast<std::size_t>(ch.joint)];
    switch (ch.path) {
      case ChannelPath::translation:
        j.translation = Vec3(v);
        break;
      case ChannelPath::rotation: {
        const Quat q(v.w, v.x, v.y, v.z);
        const float len = glm::length(q);
        // Interpolated or stored keys may be off unit length, and one near zero cannot be divided
        // by its length, so it becomes the identity.
        j.rotation = len > 1e-6f ? q / len : Quat(1, 0, 0, 0);
        break;
      }
      case ChannelPath::scale:
        j.scale = Vec3(v);
        break;
    }
  }
}

void blend_poses(Pose& a, const Pose& b, float t) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    JointPose& x = a[i];
    const JointPose& y = b[i];
    x.translation += (y.translation - x.translation) * t;
    x.scale += (y.scale - x.scale) * t;
    x.rotation = glm::slerp(x.rotation, glm::dot(x.rotation, y.rotation) < 0 ? -y.rotation : y.rotation, t);
  }
}

void global_matrices(const Skeleton& s, const Pose& pose, std::vector<Mat4>& out) {
  out.resize(s.joints.size());
  for (std::size_t i = 0; i < s.joints.size(); ++i) {
    const Skeleton::Joint& j = s.joints[i];
    const Mat4 local = local_matrix(i < pose.size() ? pose[i] : j.rest);
    // Reads the parent's matrix from this same pass, so a parent must come before its children or
    // a stale one is used.
    out[i] = (j.parent >= 0 ? out[static_cast<std::size_t>(j.parent)] * j.above : j.above) * local;
  }
}

void skin_matrices(const Skeleton& s, const Pose& pose, std::vector<Mat4>& out) {
  global_matrices(s, pose, out);
  for (std::size_t i = 0; i < s.joints.size(); ++i) out[i] = mirror_x(out[i] * s.joints[i].inverse_bind);
}

Mat4 mirror_x(const Mat4& m) {
  Mat4 r = m;
  // Equals S * m * S with S = diag(-1, 1, 1, 1): entries with exactly one index on x change sign,
  // while r[0][0] is negated twice and stays.
  r[0][1] = -r[0][1];
  r[0][2] = -r[0][2];
  r[0][3] = -r[0][3];
  r[1][0] = -r[1][0];
  r[2][0] = -r[2][0];
  r[3][0] = -r[3][0];
  return r;
}

}  // namespace bw
