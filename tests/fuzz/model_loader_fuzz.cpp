// Any bytes into the model loader: no crash, no sanitizer report, and a model it accepts keeps
// the promises the renderer relies on (whole triangles, indices inside their vertices, finite
// positions, the whole model first; skin weights on joints it has, clips on its joints with keys
// in order).
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/render/model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto model = bw::load_model(std::string_view(reinterpret_cast<const char*>(data), size), why);
  if (model == nullptr) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  if (model->meshes.size() < 2 || !model->meshes.front().name.empty()) __builtin_trap();
  for (const bw::ModelMesh& m : model->meshes)
    for (const bw::ModelPart& p : m.parts) {
      if (p.indices.empty() || p.indices.size() % 3 != 0) __builtin_trap();
      for (std::uint32_t i : p.indices)
        if (i >= p.vertices.size()) __builtin_trap();
      for (const bw::ModelVertex& v : p.vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z) ||
            !std::isfinite(v.normal.x))
          __builtin_trap();
      if (!p.skin.empty() && p.skin.size() != p.vertices.size()) __builtin_trap();
      for (const bw::VertexSkin& s : p.skin)
        for (int k = 0; k < 4; ++k)
          if (s.joints[k] >= model->skeleton.joints.size() || !std::isfinite(s.weights[k])) __builtin_trap();
    }
  const auto& joints = model->skeleton.joints;
  if (joints.size() > bw::max_skin_joints) __builtin_trap();
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (joints[i].parent >= static_cast<int>(i)) __builtin_trap();
  for (const bw::SkeletonClip& c : model->clips)
    for (const bw::ClipChannel& ch : c.channels) {
      if (ch.joint < 0 || static_cast<std::size_t>(ch.joint) >= joints.size() || ch.times.size() != ch.values.size())
        __builtin_trap();
      for (std::size_t k = 1; k < ch.times.size(); ++k)
        if (!(ch.times[k] >= ch.times[k - 1])) __builtin_trap();
    }
  return 0;
}
