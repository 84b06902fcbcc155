// Small binary glTF files made in a test: a JSON document and a binary chunk, packed as a .glb.
#pragma once
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bw::testing {

inline void put_u32(std::string& out, std::uint32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}

inline std::string pack_glb(const nlohmann::json& gltf, std::string bin) {
  std::string text = gltf.dump();
  while (text.size() % 4 != 0) text += ' ';
  while (bin.size() % 4 != 0) bin += '\0';
  std::string out;
  put_u32(out, 0x46546C67);
  put_u32(out, 2);
  put_u32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
  put_u32(out, static_cast<std::uint32_t>(text.size()));
  put_u32(out, 0x4E4F534A);
  out += text;
  if (!bin.empty()) {
    put_u32(out, static_cast<std::uint32_t>(bin.size()));
    put_u32(out, 0x004E4942);
    out += bin;
  }
  return out;
}

template <typename T>
void put(std::string& bin, const std::vector<T>& values) {
  bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// One triangle (a right angle at the origin, in the xy plane, facing +z), its normals, and
// indices; optionally a red base colour. `gltf` and `bin` are open for a test to break.
struct TriangleModel {
  nlohmann::json gltf;
  std::string bin;

  TriangleModel() {
    put(bin, std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, bytes 0-35
    put(bin, std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36-71
    put(bin, std::vector<std::uint16_t>{0, 1, 2, 0});         // indices, 72-77 (+2 padding)
    gltf = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Root"}, {"translation", {0, 0, 5}}, {"children", {1}}}, {{"name", "Leaf"}, {"mesh", 0}}}},
        {"meshes",
         {{{"name", "Tri"},
           {"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
        {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 8}}}},
        {"buffers", {{{"byteLength", 80}}}},
    };
  }
  std::string glb() const { return pack_glb(gltf, bin); }
};

}  // namespace bw::testing
