#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace bw {

// The built-in meshes, made once at start-up; ids from `count` on are meshes of model files the
// renderer was given (SceneRenderer::add_mesh), drawn instanced the same way.
enum class MeshId : std::uint16_t { box, sphere, cylinder, capsule, cone, plane, quad, count };
inline bool is_model_mesh(MeshId m) { return m >= MeshId::count; }

// One thing to draw this frame. Items that share mesh, texture and blending are drawn with one
// instanced call, so a town of thousands of boxes costs a handful of draw calls.
struct DrawItem {
  Mat4 model{1.0f};
  Color colour;
  Vec4 uv{1, 1, 0, 0};        // texture scale xy, offset zw
  std::uint32_t texture = 0;  // index in the renderer's texture table; 0 is plain white
  MeshId mesh = MeshId::box;
  bool transparent = false;
  bool unlit = false;  // signs, sky-coloured props, emissive lamps
  bool casts_shadow = true;
  // A skinned mesh: its pose is `joints` matrices of the list's joints from joints_first.
  std::uint32_t joints_first = 0;
  std::uint32_t joints = 0;
};

struct FogSettings {
  bool enabled = false;
  Color colour{0.75f, 0.82f, 0.9f, 1};
  float start = 30, end = 160;  // linear fog, metres from the camera
  float density = 0;            // > 0: exponential-squared fog instead
};

struct SkySettings {
  Color top{0.35f, 0.58f, 0.92f, 1};
  Color horizon{0.78f, 0.87f, 0.96f, 1};
  Color ground{0.45f, 0.5f, 0.45f, 1};
  std::uint32_t texture = 0;  // wraps around the horizon when set
  Color tint{1, 1, 1, 1};
};

struct FrameSettings {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 camera_position{0, 0, 0};
  Vec3 camera_forward{0, 0, 1};
  float near_plane = 0.3f, far_plane = 1000;
  Vec3 light_direction{-0.4f, -1.0f, -0.3f};  // where the light travels
  Color light_colour{1, 0.97f, 0.9f, 1};
  float light_intensity = 1;
  Color ambient{0.45f, 0.48f, 0.55f, 1};
  FogSettings fog;
  SkySettings sky;
  bool draw_sky = true;
  Color clear_colour{0.2f, 0.3f, 0.4f, 1};
};

// What the quality level buys. Low levels draw fewer pixels and skip shadows.
struct QualityProfile {
  float resolution_scale = 1;
  int shadow_map_size = 0;  // 0: no shadows
  bool soft_shadows = false;
  bool fog = true;
  int msaa = 0;            // samples, on top of what the anti-aliasing setting asks for
  bool trilinear = false;  // blend between texture sizes, not just pick the nearest
};
QualityProfile quality_profile(int level);

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<Mat4> joints;
  void clear() {
    items.clear();
    joints.clear();
  }
};

}  // namespace bw
