// Any bytes into the model loader: no crash, no sanitizer report, and a model it accepts keeps
// the promises the renderer relies on (whole triangles, indices inside their vertices, finite
// positions, the whole model first).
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
    }
  return 0;
}
