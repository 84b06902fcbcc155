#pragma once
#include "platform/window/draw_list.hpp"
#include "platform/window/pose.hpp"
#include "platform/window/texture_cache.hpp"

namespace bw {

class Camera;
class MeshRenderer;
class World;

// Turns the world's render model (renderers, the active camera, the sun, render settings,
// materials and animators) into one frame's draw list.
class SceneView {
 public:
  explicit SceneView(TextureCache& textures) : textures_(textures) {}

  // `shake` moves the camera this frame (vibration). False when no camera is on: the frame is
  // then only the clear colour.
  bool collect(World& w, float aspect, Vec3 shake, DrawList& list, FrameSettings& frame);
  // The same through `camera`; poses were brought up to date by this frame's collect().
  bool collect_through(World& w, const Camera* camera, float aspect, DrawList& list, FrameSettings& frame);
  const Poser& poser() const { return poser_; }

  // Where `r` is drawn: its object's world transform with the poses of animated parts, scaled to
  // the renderer's size.
  Mat4 model_matrix(const MeshRenderer& r) const;

 private:
  bool collect_view(World& w, const Camera* camera, float aspect, Vec3 shake, DrawList& list, FrameSettings& frame);
  void collect_lights(World& w, FrameSettings& frame);
  void collect_settings(World& w, const Camera* camera, FrameSettings& frame);

  TextureCache& textures_;
  Poser poser_;
};

}  // namespace bw
