#pragma once
#include <unordered_set>
#include <vector>

#include "platform/anim/skin_player.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

namespace bw {

class Animator;
class BoneFollower;
class MeshRenderer;
struct Model;

// A skinned renderer's animation: what plays, the pose, and the skin matrices drawn with.
struct SkinState {
  explicit SkinState(float offset) : player(offset) {}
  SkinPlayer player;
  Pose pose;
  std::vector<Mat4> matrices;  // one a joint, in the model's space (engine axes)
  Vec3 last_position{0};
  float speed = -1;  // over the ground, smoothed; negative until known
  bool placed = false;
};

// Plays the clips of every skinned model once a frame, after the animators have stepped, and
// moves the bone followers after them. Clips are chosen from the nearest animator at or above
// the renderer: its current state when the model has a clip of that name (idle, walk and run
// states excepted), else what its parameters say (see choose_clips), cross-faded.
class SkinAnimation final : public System {
 public:
  void add(MeshRenderer* r);
  void remove(MeshRenderer* r);
  void add(BoneFollower* f);
  void remove(BoneFollower* f);
  std::size_t size() const { return renderers_.size(); }

  void after_updates(World& w) override;
  // Whether the animator's model was played by its skin this frame (the procedural poses leave
  // it alone).
  bool drives(const Animator* a) const { return driving_.count(a) != 0; }

 private:
  std::vector<Ref<MeshRenderer>> renderers_;
  std::vector<Ref<BoneFollower>> followers_;
  std::unordered_set<const Animator*> driving_;
};

// What a model plays for an animator (or without one, `a` null) this frame.
//   `ground_speed` in metres a second (negative: unknown), `scale` the model's size in the world.
std::vector<ClipRequest> choose_clips(const Model& m, const Animator* a, const MeshRenderer& r, float ground_speed, float scale);

}  // namespace bw
