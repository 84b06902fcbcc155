#include <gtest/gtest.h>

#include <functional>

#include "platform/render/model.hpp"
#include "tests/support/data_folder.hpp"
#include "tests/support/glb.hpp"

namespace bw {
namespace {

using testing::pack_glb;
using testing::put;
using testing::TriangleModel;

// The node's transform is in the vertices, in the engine's axes (glTF's x mirrored, so a model's
// front still faces the object's forward), and faces still wind outwards as the engine's own
// meshes do: (b - a) × (c - a) along the normal.
TEST(ModelLoader, PlacesMeshesByTheirNodesInTheEnginesAxes) {
  TriangleModel t;
  t.gltf["nodes"][1]["scale"] = {2, 2, 2};
  std::string why;
  auto model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  const ModelMesh* leaf = model->find("Leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(model->find("Tri"), leaf) << "a glTF mesh's own name finds it too";
  EXPECT_EQ(model->find("Nope"), nullptr);
  ASSERT_EQ(leaf->parts.size(), 1u);
  const ModelPart& p = leaf->parts[0];
  ASSERT_EQ(p.vertices.size(), 3u);
  EXPECT_EQ(p.vertices[0].position, Vec3(0, 0, 5));
  EXPECT_EQ(p.vertices[1].position, Vec3(-2, 0, 5));
  EXPECT_EQ(p.vertices[2].position, Vec3(0, 2, 5));
  EXPECT_EQ(p.vertices[0].normal, Vec3(0, 0, 1));
  const Vec3 a = p.vertices[p.indices[0]].position, b = p.vertices[p.indices[1]].position, c = p.vertices[p.indices[2]].position;
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), p.vertices[0].normal), 0);
  EXPECT_EQ(p.base_colour, (Color{1, 0, 0, 1}));
  EXPECT_EQ(leaf->low, Vec3(-2, 0, 5));
  EXPECT_EQ(leaf->high, Vec3(0, 2, 5));
  // The whole model is every placed mesh.
  ASSERT_NE(model->find(""), nullptr);
  EXPECT_EQ(model->find("")->parts.size(), 1u);
  EXPECT_EQ(model->mesh_names(), "Leaf");

  // Without normals they are made from the faces, pointing outwards too.
  t.gltf["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
  model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  EXPECT_NEAR(model->find("Leaf")->parts[0].vertices[0].normal.z, 1.0f, 1e-6f);
}

TEST(ModelLoader, KeepsBaseColourTexturesEncodedAndMirroredNodesWindingOutwards) {
  TriangleModel t;
  const std::string picture = "\x89PNG fake bytes";
  const auto at = t.bin.size();
  t.bin += picture;
  t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", picture.size()}});
  t.gltf["buffers"][0]["byteLength"] = t.bin.size();
  t.gltf["images"] = {{{"bufferView", 3}, {"mimeType", "image/png"}}};
  t.gltf["textures"] = {{{"source", 0}}};
  t.gltf["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  t.gltf["nodes"][1]["scale"] = {-1, 1, 1};
  std::string why;
  auto model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  const ModelPart& p = model->find("Leaf")->parts[0];
  ASSERT_NE(p.texture, nullptr);
  EXPECT_EQ(std::string(p.texture->bytes.begin(), p.texture->bytes.end()), picture);
  EXPECT_EQ(p.texture->mime, "image/png");
  const Vec3 a = p.vertices[p.indices[0]].position, b = p.vertices[p.indices[1]].position, c = p.vertices[p.indices[2]].position;
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), p.vertices[0].normal), 0);
}

// glTF's texture coordinates start at the picture's top left; the engine's, as GL's, at its
// bottom left: v is turned over, so a model's texture is not drawn upside down.
TEST(ModelLoader, TurnsTextureCoordinatesToTheEnginesOrigin) {
  TriangleModel t;
  const auto at = t.bin.size();
  put(t.bin, std::vector<float>{0, 0, 1, 0, 0.25f, 1});
  t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 24}});
  t.gltf["buffers"][0]["byteLength"] = t.bin.size();
  t.gltf["accessors"].push_back({{"bufferView", 3}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
  t.gltf["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 3;
  std::string why;
  auto model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  const ModelPart& p = model->find("Leaf")->parts[0];
  EXPECT_EQ(p.vertices[0].uv, Vec2(0, 1)) << "the picture's top left";
  EXPECT_EQ(p.vertices[1].uv, Vec2(1, 1));
  EXPECT_EQ(p.vertices[2].uv, Vec2(0.25f, 0)) << "its bottom row";
}

// Damaged and hostile files are refused with a reason, never read past their ends.
TEST(ModelLoader, RefusesDamagedAndHostileFiles) {
  struct Case {
    const char* what;
    std::function<std::string()> file;
    const char* why;  // a fragment of the reason
  };
  auto with = [](std::function<void(TriangleModel&)> change) {
    return [change] {
      TriangleModel t;
      change(t);
      return t.glb();
    };
  };
  const std::vector<Case> cases = {
      {"empty", [] { return std::string(); }, "not a binary glTF"},
      {"a text glTF", [] { return std::string(R"({"asset": {"version": "2.0"}})"); }, "not a binary glTF"},
      {"truncated", [] { return TriangleModel().glb().substr(0, 100); }, "truncated"},
      {"a JSON chunk longer than the file",
       [] {
         std::string f = TriangleModel().glb();
         f[12] = '\xff';
         f[13] = '\xff';
         return f;
       },
       "JSON chunk"},
      {"a binary chunk longer than the file",
       [] {
         TriangleModel t;
         std::string f = t.glb();
         const std::size_t at = f.size() - t.bin.size() - 8;
         f[at + 2] = '\x7f';
         return f;
       },
       "binary chunk"},
      {"JSON nested without end",
       [] { return pack_glb(nlohmann::json::parse(std::string(1000, '[') + std::string(1000, ']')), ""); }, "deep"},
      {"version 1", with([](TriangleModel& t) { t.gltf["asset"]["version"] = "1.0"; }), "version 1.0"},
      {"a huge accessor count", with([](TriangleModel& t) { t.gltf["accessors"][0]["count"] = 4000000000ull; }), "limit"},
      {"an accessor past its view", with([](TriangleModel& t) { t.gltf["accessors"][0]["count"] = 4; }), "past its buffer view"},
      {"an accessor offset past its view", with([](TriangleModel& t) { t.gltf["accessors"][1]["byteOffset"] = 32; }),
       "past its buffer view"},
      {"a view past its buffer", with([](TriangleModel& t) { t.gltf["bufferViews"][1]["byteOffset"] = 1u << 30; }),
       "past its buffer"},
      {"a stride smaller than a vertex", with([](TriangleModel& t) { t.gltf["bufferViews"][0]["byteStride"] = 4; }), "stride"},
      {"an index past the vertices", with([](TriangleModel& t) {
         const std::uint16_t big = 60000;
         std::memcpy(t.bin.data() + 74, &big, 2);
       }),
       "index 60000 past its 3 vertices"},
      {"indices that are not whole triangles", with([](TriangleModel& t) { t.gltf["accessors"][2]["count"] = 4; }),
       "whole triangles"},
      {"positions that are not numbers", with([](TriangleModel& t) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         std::memcpy(t.bin.data() + 4, &nan, 4);
       }),
       "absurd positions"},
      {"an absurd scale", with([](TriangleModel& t) {
         t.gltf["nodes"][1]["scale"] = {1e30, 1, 1};
       }),
       "absurd"},
      {"lines, not triangles", with([](TriangleModel& t) { t.gltf["meshes"][0]["primitives"][0]["mode"] = 1; }),
       "not made of triangles"},
      {"positions of the wrong type", with([](TriangleModel& t) { t.gltf["accessors"][0]["componentType"] = 5123; }),
       "wrong type"},
      {"a missing accessor", with([](TriangleModel& t) { t.gltf["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }),
       "accessor 9"},
      {"a node that holds itself", with([](TriangleModel& t) { t.gltf["nodes"][1]["children"] = {0}; }), "placed twice"},
      {"a missing node", with([](TriangleModel& t) { t.gltf["nodes"][0]["children"] = {7}; }), "node 7"},
      {"a missing mesh", with([](TriangleModel& t) { t.gltf["nodes"][1]["mesh"] = 3; }), "mesh 3"},
      {"a missing material", with([](TriangleModel& t) { t.gltf["meshes"][0]["primitives"][0]["material"] = 5; }), "material 5"},
      {"no mesh anywhere", with([](TriangleModel& t) { t.gltf["nodes"][1].erase("mesh"); }), "no node"},
      {"a buffer in another file", with([](TriangleModel& t) {
         t.gltf["buffers"] = {{{"byteLength", 80}, {"uri", "/etc/passwd"}}};
       }),
       "must hold all its data"},
      {"an image past its buffer", with([](TriangleModel& t) {
         t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 64}, {"byteLength", 1u << 20}});
         t.gltf["images"] = {{{"bufferView", 3}, {"mimeType", "image/png"}}};
       }),
       "past its buffer"},
      {"a required extension", with([](TriangleModel& t) { t.gltf["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }),
       "KHR_draco_mesh_compression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_EQ(load_model(c.file(), why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(ModelLoader, CapsWhatAFileMayHold) {
  TriangleModel t;
  std::string why;
  ModelLimits small;
  small.max_vertices = 2;
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  EXPECT_NE(why.find("vertices"), std::string::npos) << why;
  // The same mesh on many nodes counts each time it is placed.
  small = {};
  small.max_vertices = 10;
  t.gltf["nodes"][0]["children"] = {1, 2, 3, 4};
  for (int i = 0; i < 3; ++i) t.gltf["nodes"].push_back({{"name", "Copy" + std::to_string(i)}, {"mesh", 0}});
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  small.max_vertices = 12;
  EXPECT_NE(load_model(t.glb(), why, small), nullptr) << why;
}

struct ModelFileTest : testing::DataFolder {};

TEST_F(ModelFileTest, LoadsFilesInsideTheDataFolderOnceAndAgainWhenTheyChange) {
  write("models/tri.glb", TriangleModel().glb());
  std::string why;
  const Model* first = model_file(dir, "models/tri.glb", why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(model_file(dir, "models/tri.glb", why), first);
  TriangleModel renamed;
  renamed.gltf["nodes"][1]["name"] = "Other";
  write("models/tri.glb", renamed.glb());
  const Model* second = model_file(dir, "models/tri.glb", why);
  ASSERT_NE(second, nullptr) << why;
  EXPECT_NE(second->find("Other"), nullptr);
  EXPECT_NE(first->find("Leaf"), nullptr) << "a model handed out earlier stays alive";

  EXPECT_EQ(model_file(dir, "models/none.glb", why), nullptr);
  EXPECT_NE(why.find("no such file"), std::string::npos) << why;
  EXPECT_EQ(model_file(dir, "../outside.glb", why), nullptr);
  write("models/bad.glb", "glTF but not really");
  EXPECT_EQ(model_file(dir, "models/bad.glb", why), nullptr);
  EXPECT_NE(why.find("not a binary glTF"), std::string::npos) << why;
}

}  // namespace
}  // namespace bw
