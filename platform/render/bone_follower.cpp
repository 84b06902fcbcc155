/*
 * Moves an object along with one joint of a skinned model found by climbing the object tree.
 * Enabling registers the follower with SkinAnimation and clears the search flag; each follow()
 * then gets its renderer and joint from followed(), reads that renderer's skin matrices and writes
 * a new local transform. The input is the rest pose captured once, not the current transform, so
 * movement does not add up from frame to frame. The data check in describe makes the same climb,
 * but reads the model files named in the scene data instead of live models.
 */
#include "platform/render/bone_follower.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "platform/render/skin_animation.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

// The first renderer on `o` or below it (leaving out `skip`'s branch) for which `fits` holds.
template <typename Fits>
const MeshRenderer* search(const Object& o, const Object* skip, const Fits& fits) {
  if (&o == skip) return nullptr;
  if (const MeshRenderer* r = o.get<MeshRenderer>(); r != nullptr && fits(*r)) return r;
  for (const auto& c : o.children())
    if (const MeshRenderer* r = search(*c, skip, fits)) return r;
  return nullptr;
}

// Climbs from the follower's parent to the animator's object (or the top), looking at each
// object and its other branches.
template <typename Fits>
const MeshRenderer* renderer_for(const Object& follower, const Fits& fits) {
  // Starting with the follower keeps its own children out of the search; after each step up, skip
  // is the branch just searched, so no branch is looked at twice.
  const Object* skip = &follower;
  for (const Object* o = follower.parent(); o != nullptr; skip = o, o = o->parent()) {
    if (const MeshRenderer* r = o->get<MeshRenderer>(); r != nullptr && fits(*r)) return r;
    for (const auto& c : o->children())
      if (const MeshRenderer* r = search(*c, skip, fits)) return r;
    // Tested only after this object and its branches were searched, so a renderer on or below the
    // animator's object still counts.
    if (o->get<Animator>() != nullptr) break;
  }
  return nullptr;
}

Mat4 renderer_matrix(const MeshRenderer& r) { return r.object()->world_matrix() * glm::scale(Mat4(1.0f), r.size); }

}  // namespace

MeshRenderer* BoneFollower::followed() {
  // Looked for once (again when enabled again, or when the model it followed is gone).
  if (searched_ && joint_ >= 0 && !renderer_) searched_ = false;
  if (!searched_) {
    searched_ = true;
    const MeshRenderer* found = renderer_for(*object(), [&](const MeshRenderer& r) {
      const Model* m = r.loaded_model();
      return m != nullptr && m->skeleton.find(bone) >= 0;
    });
    renderer_ = const_cast<MeshRenderer*>(found);
    // A failed search leaves -1, which the test at the top does not take for a lost model, so a
    // missing bone costs one search per enabling and not one per frame.
    joint_ = found != nullptr ? found->loaded_model()->skeleton.find(bone) : -1;
  }
  return renderer_.get();
}

void BoneFollower::follow() {
  MeshRenderer* r = followed();
  if (r == nullptr) return;
  const std::vector<Mat4>* joints = r->skin_matrices();
  if (joints == nullptr || joint_ < 0 || static_cast<std::size_t>(joint_) >= joints->size()) return;
  Object& o = *object();
  // Never reset, not even on disabling: by then the object's transform is one this method wrote,
  // and capturing it again would apply the bone's movement twice.
  if (!captured_) {
    captured_ = true;
    rest_position_ = o.local_position();
    rest_rotation_ = o.local_rotation();
    rest_scale_ = o.local_scale();
  }
  // Where the scene data puts it, moved as the bone moves a vertex of the bind pose.
  const Mat4 parent = o.parent() != nullptr ? o.parent()->world_matrix() : Mat4(1.0f);
  const Mat4 rest =
      glm::translate(Mat4(1.0f), rest_position_) * glm::mat4_cast(rest_rotation_) * glm::scale(Mat4(1.0f), rest_scale_);
  const Mat4 model = renderer_matrix(*r);
  // Read from the right: the rest pose goes through the parent to world space, into the model's
  // space, is moved by the joint's skin matrix, then goes back out to world space and into the
  // parent's. With an identity skin matrix all of it cancels and local equals rest.
  const Mat4 local =
      glm::inverse(parent) * model * (*joints)[static_cast<std::size_t>(joint_)] * glm::inverse(model) * parent * rest;
  const Vec3 x(local[0]), y(local[1]), z(local[2]);
  const Vec3 scale(glm::length(x), glm::length(y), glm::length(z));
  // A collapsed axis would divide by zero below, so the object keeps its last transform.
  if (scale.x < 1e-6f || scale.y < 1e-6f || scale.z < 1e-6f) return;
  o.set_local_position(Vec3(local[3]));
  o.set_local_rotation(glm::normalize(glm::quat_cast(glm::mat3(x / scale.x, y / scale.y, z / scale.z))));
  o.set_local_scale(scale);
}

void BoneFollower::on_enable() {
  searched_ = false;
  if (auto* s = world()->facility<SkinAnimation>()) s->add(this);
}

void BoneFollower::on_disable() {
  if (auto* s = world()->facility<SkinAnimation>()) s->remove(this);
}

void BoneFollower::describe(TypeBuilder<BoneFollower>& t) {
  t.field<&BoneFollower::bone>("bone", "the bone of the skinned model above it to follow, e.g. head or hand.R");
  t.check([](const BoneFollower& self, CheckContext& c) {
    const std::filesystem::path* root = c.data_root();
    if (root == nullptr) return;
    std::string names;
    const MeshRenderer* found = renderer_for(c.object(), [&](const MeshRenderer& r) {
      if (r.model.empty()) return false;
      std::string why;
      const Model* m = model_file(*root, r.model, why);
      if (m == nullptr || m->skeleton.joints.empty()) return false;
      if (m->skeleton.find(self.bone) >= 0) return true;
      names += (names.empty() ? "" : "; ") + r.model + " has " + m->bone_names();
      return false;
    });
    if (found != nullptr) return;
    // Names are gathered only from skinned models lacking the bone, so an empty list means that no
    // skinned model could be read at all.
    c.error("bone", names.empty() ? "no skinned model above it to follow" : "no bone \"" + self.bone + "\" (" + names + ")");
  });
}

}  // namespace bw
