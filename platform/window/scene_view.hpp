#pragma once
#include <unordered_map>

#include "platform/window/draw_list.hpp"
#include "platform/window/pose.hpp"
#include "platform/window/texture_cache.hpp"

namespace bw {

class Camera;
class MeshRenderer;
struct ModelPart;
struct ModelTexture;
class World;

// Turns the world's render model (renderers, the active camera, the sun, render settings,
// materials and animators) into one frame's draw list.
class SceneView {
 public:
  explicit SceneView(TextureCache& textures) : textures_(textures) {}

  // The frame through `camera` (the shown one), posing the models first; `shake` moves the camera
  // this frame (vibration). False when no camera is on: the frame is then only the clear colour.
  bool collect(World& w, const Camera* camera, float aspect, Vec3 shake, DrawList& list, FrameSettings& frame);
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
  void collect_model(const MeshRenderer& r, DrawList& list, const TextureLibrary* library);

  // A model's parts and textures in the renderer, given to it on first sight.
  MeshId mesh_of(const ModelPart& part);
  std::uint32_t texture_of(const ModelTexture* texture);

  TextureCache& textures_;
  Poser poser_;
  std::unordered_map<const ModelPart*, MeshId> model_meshes_;
  std::unordered_map<const ModelTexture*, std::uint32_t> model_textures_;
};

}  // namespace bw
