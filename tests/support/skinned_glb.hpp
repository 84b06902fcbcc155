// A small skinned model made in a test: a column of two bones, "root" at the origin and "top" a
// metre above it, with a mesh whose lower vertices follow the root and upper ones the top, a
// rigid "Cap" mesh on the top bone, and two clips. `gltf` and `bin` are open for a test to break.
#pragma once
#include "tests/support/glb.hpp"

namespace bw::testing {

struct SkinnedModel {
  nlohmann::json gltf;
  std::string bin;

  // Byte offsets of the arrays, for tests that damage them.
  std::size_t joints_at = 0, weights_at = 0, times_at = 0;

  SkinnedModel() {
    auto view = [&](std::size_t length) {
      const std::size_t at = bin.size();
      gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", length}});
      return static_cast<int>(gltf["bufferViews"].size() - 1);
    };
    auto accessor = [&](int v, int component, std::size_t count, const char* type) {
      gltf["accessors"].push_back({{"bufferView", v}, {"componentType", component}, {"count", count}, {"type", type}});
      return static_cast<int>(gltf["accessors"].size() - 1);
    };
    gltf = {{"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"bufferViews", nlohmann::json::array()},
            {"accessors", nlohmann::json::array()}};
    // 0 positions: a quad from y 0 to y 2 in the xy plane, facing +z.
    int v = view(48);
    put(bin, std::vector<float>{0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0});
    const int positions = accessor(v, 5126, 4, "VEC3");
    v = view(12);
    put(bin, std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3});
    const int indices = accessor(v, 5123, 6, "SCALAR");
    // Joints (bytes): the bottom two on joint 0, the top two on joint 1.
    joints_at = bin.size();
    v = view(16);
    put(bin, std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    const int joints = accessor(v, 5121, 4, "VEC4");
    weights_at = bin.size();
    v = view(64);
    put(bin, std::vector<float>{2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});  // not yet summing to 1
    const int weights = accessor(v, 5126, 4, "VEC4");
    // Inverse bind matrices: the root's is the identity, the top's lowers a metre.
    v = view(128);
    put(bin, std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
    const int inverse_bind = accessor(v, 5126, 2, "MAT4");
    // "bend": the top turns 90 degrees about z over a second. "lift": the root rises 1 m in 2 s.
    times_at = bin.size();
    v = view(8);
    put(bin, std::vector<float>{0, 1});
    const int bend_times = accessor(v, 5126, 2, "SCALAR");
    const float h = 0.70710678f;
    v = view(32);
    put(bin, std::vector<float>{0, 0, 0, 1, 0, 0, h, h});
    const int bend_values = accessor(v, 5126, 2, "VEC4");
    v = view(8);
    put(bin, std::vector<float>{0, 2});
    const int lift_times = accessor(v, 5126, 2, "SCALAR");
    v = view(24);
    put(bin, std::vector<float>{0, 0, 0, 0, 1, 0});
    const int lift_values = accessor(v, 5126, 2, "VEC3");
    // A small box-free cap: one triangle a little above the top bone.
    v = view(36);
    put(bin, std::vector<float>{0, 1.5f, 0, 1, 1.5f, 0, 0, 1.6f, 0});
    const int cap = accessor(v, 5126, 3, "VEC3");

    gltf["scenes"] = {{{"nodes", {0, 3}}}};
    gltf["nodes"] = {
        {{"name", "root"}, {"children", {1}}},
        {{"name", "top"}, {"translation", {0, 1, 0}}, {"children", {2}}},
        {{"name", "Cap"}, {"mesh", 1}},
        {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
    };
    gltf["skins"] = nlohmann::json::array({nlohmann::json{{"joints", {0, 1}}, {"inverseBindMatrices", inverse_bind}}});
    using nlohmann::json;
    json column = {{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}}, {"indices", indices}};
    json cap_part = {{"attributes", {{"POSITION", cap}}}};
    gltf["meshes"] = json::array({json{{"name", "Column"}, {"primitives", json::array({column})}},
                                  json{{"name", "CapMesh"}, {"primitives", json::array({cap_part})}}});
    auto channel = [](int node, const char* path) { return json{{"sampler", 0}, {"target", {{"node", node}, {"path", path}}}}; };
    json bend = {{"name", "bend"},
                 {"samplers", json::array({json{{"input", bend_times}, {"output", bend_values}}})},
                 {"channels", json::array({channel(1, "rotation")})}};
    // The Body node is no joint: moving it moves nothing drawn.
    json lift = {{"name", "Lift"},
                 {"samplers", json::array({json{{"input", lift_times}, {"output", lift_values}, {"interpolation", "STEP"}}})},
                 {"channels", json::array({channel(0, "translation"), channel(3, "translation")})}};
    gltf["animations"] = json::array({bend, lift});
    gltf["buffers"] = {{{"byteLength", bin.size()}}};
  }
  std::string glb() const { return pack_glb(gltf, bin); }
};

}  // namespace bw::testing
