#pragma once
#include <string>

#include "platform/scene/ref.hpp"
#include "platform/scene/registry.hpp"

namespace bw {

class MeshRenderer;

// Keeps its object on a bone of the skinned model above it (a hat on the head, a carried thing
// in a hand): placed where it is in the scene data for the model's bind pose, it then moves each
// frame as that bone moves it. Its own transform is set, so whatever reads where it is (and
// what it holds) sees where the bone took it. The model is the nearest skinned MeshRenderer
// with that bone on an object above it or below one (up to the animator's object).
class BoneFollower final : public Behaviour {
 public:
  std::string bone;

  // Moves the object to where the bone is in this frame's pose.
  void follow();
  // The renderer it follows; nullptr when none above it has the bone.
  MeshRenderer* followed();

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<BoneFollower>& t);

 private:
  Ref<MeshRenderer> renderer_;
  int joint_ = -1;
  bool searched_ = false;
  bool captured_ = false;
  Vec3 rest_position_{0}, rest_scale_{1};
  Quat rest_rotation_{1, 0, 0, 0};
};

}  // namespace bw
