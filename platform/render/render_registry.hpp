#pragma once
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/tracked.hpp"
#include "platform/scene/world.hpp"

namespace bw {

// What the renderer draws: the enabled renderers, cameras and lights on active objects. They
// join when enabled and leave when disabled.
class RenderRegistry {
 public:
  void add(MeshRenderer* r) { renderers_.add(r); }
  void remove(MeshRenderer* r) { renderers_.remove(r); }
  void add(Camera* c) { cameras_.add(c); }
  void remove(Camera* c) { cameras_.remove(c); }
  void add(Light* l) { lights_.add(l); }
  void remove(Light* l) { lights_.remove(l); }

  std::vector<MeshRenderer*> renderers() const { return renderers_.snapshot(); }
  std::vector<Camera*> cameras() const { return cameras_.snapshot(); }
  std::vector<Light*> lights() const { return lights_.snapshot(); }

 private:
  Tracked<MeshRenderer> renderers_;
  Tracked<Camera> cameras_;
  Tracked<Light> lights_;
};

}  // namespace bw
