/*
 * Builds small binary glTF files in memory, loads them and compares the resulting model, or the
 * refusal, with what is expected. A test takes a TriangleModel or SkinnedModel, edits its JSON
 * tree (gltf) and its raw bytes (bin), and packs both with glb() for load_model, which returns
 * null and fills in a reason when it refuses. Because the JSON describes the bytes, data added to
 * bin needs a matching buffer view and buffer length before glb() is called. The refusal tests run
 * tables of such edits and look for a piece of the reason. The last test goes through model_file
 * instead, with files written to a data folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/model.hpp"
#include "tests/support/data_folder.hpp"
#include "tests/support/glb.hpp"
#include "tests/support/skinned_glb.hpp"

namespace bw {
namespace {

using testing::pack_glb;
using testing::put;
using testing::SkinnedModel;
using testing::TriangleModel;

// The node's transform is in the vertices, in the engine's axes (glTF's x mirrored, so a model's
// front still faces the object's forward), and faces still wind outwards as the engine's own
// meshes do: (b - a) × (c - a) along the normal.
TEST(ModelLoader, PlacesMeshesByTheirNodesInTheEnginesAxes) {
  TriangleModel t;
  // Node 1 is the one named Leaf. Its scale shows up in the positions below: x = 1 doubled is 2,
  // and mirrored is -2.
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
  // Mirroring one axis turns a face's winding round, so the corners are read through the indices,
  // in the order they are drawn. If the loader mirrored the positions and left the order alone,
  // this dot product would be negative.
  const Vec3 a = p.vertices[p.indices[0]].position, b = p.vertices[p.indices[1]].position, c = p.vertices[p.indices[2]].position;
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), p.vertices[0].normal), 0);
  EXPECT_EQ(p.base_colour, (Color{1, 0, 0, 1}));
  // The box belongs to the placed vertices: mirroring makes the far corner's x the lowest, so
  // bounds taken before it would be wrong.
  EXPECT_EQ(leaf->low, Vec3(-2, 0, 5));
  EXPECT_EQ(leaf->high, Vec3(0, 2, 5));
  // The whole model is every placed mesh.
  ASSERT_NE(model->find(""), nullptr);
  EXPECT_EQ(model->find("")->parts.size(), 1u);
  EXPECT_EQ(model->mesh_names(), "Leaf");

  // Without normals they are made from the faces, pointing outwards too.
  t.gltf["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
  // The normal now has to come from the edges: (0, 2, 0) × (-2, 0, 0) is (0, 0, 4), which must be
  // brought to length 1. Taken in the other order it would point to -z.
  model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  EXPECT_NEAR(model->find("Leaf")->parts[0].vertices[0].normal.z, 1.0f, 1e-6f);
}

TEST(ModelLoader, KeepsBaseColourTexturesEncodedAndMirroredNodesWindingOutwards) {
  TriangleModel t;
  // No decoder would accept these bytes, so the load succeeds only if the loader keeps the picture
  // as it stands and leaves decoding to others.
  const std::string picture = "\x89PNG fake bytes";
  // The offset is taken before the bytes are appended, since it is where the picture will start.
  const auto at = t.bin.size();
  t.bin += picture;
  t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", picture.size()}});
  // The buffer's declared length must grow with the data, or the new view would lie past its
  // buffer and be refused.
  t.gltf["buffers"][0]["byteLength"] = t.bin.size();
  // View 3 is the one just added. The chain to follow is material, texture 0, image 0, view 3.
  t.gltf["images"] = {{{"bufferView", 3}, {"mimeType", "image/png"}}};
  t.gltf["textures"] = {{{"source", 0}}};
  t.gltf["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  // A node mirrored in x cancels the engine's own mirroring, so here the winding must not be
  // turned. A loader that swapped the corners of every face regardless would fail the dot product
  // below.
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
  // One u, v pair for each vertex: 3 pairs of 2 floats make the 24 bytes of the new view, read by
  // the new accessor 3 as floats (5126).
  put(t.bin, std::vector<float>{0, 0, 1, 0, 0.25f, 1});
  t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 24}});
  t.gltf["buffers"][0]["byteLength"] = t.bin.size();
  t.gltf["accessors"].push_back({{"bufferView", 3}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
  t.gltf["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 3;
  std::string why;
  auto model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  const ModelPart& p = model->find("Leaf")->parts[0];
  // Only v changes, to 1 - v: (0, 0) becomes (0, 1), and (0.25, 1) becomes (0.25, 0).
  EXPECT_EQ(p.vertices[0].uv, Vec2(0, 1)) << "the picture's top left";
  EXPECT_EQ(p.vertices[1].uv, Vec2(1, 1));
  EXPECT_EQ(p.vertices[2].uv, Vec2(0.25f, 0)) << "its bottom row";
}

// Damaged and hostile files are refused with a reason, never read past their ends.
TEST(ModelLoader, RefusesDamagedAndHostileFiles) {
  // The expected reason matters as much as the refusal: without it a case could pass because some
  // other check tripped first.
  struct Case {
    const char* what;
    std::function<std::string()> file;
    const char* why;  // a fragment of the reason
  };
  // Makes a case out of one edit to an otherwise valid model. The inner lambda copies the edit
  // because it runs later, in the loop, when this parameter is gone; each call starts from a fresh
  // model, so edits do not add up.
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
         // A binary glTF starts with a 12-byte header, followed by the JSON chunk's length, lowest
         // byte first. Setting its two low bytes makes the length at least 65535, far more than
         // this file has.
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
         // The binary chunk comes last, with 8 bytes of length and type before its data. Counting
         // back from the end finds that length as long as bin needs no padding. Its third byte set
         // to 0x7f claims at least 8323072 bytes.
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
         // 60000 still fits a 16-bit index, so the type and the sizes are all in order and only
         // comparing the value with the vertex count can find it.
         const std::uint16_t big = 60000;
         std::memcpy(t.bin.data() + 74, &big, 2);
       }),
       "index 60000 past its 3 vertices"},
      {"indices that are not whole triangles", with([](TriangleModel& t) { t.gltf["accessors"][2]["count"] = 4; }),
       "whole triangles"},
      {"positions that are not numbers", with([](TriangleModel& t) {
         // A NaN compares false with everything, so a check written only as "greater than the
         // limit" would let it through.
         const float nan = std::numeric_limits<float>::quiet_NaN();
         std::memcpy(t.bin.data() + 4, &nan, 4);
       }),
       "absurd positions"},
      {"an absurd scale", with([](TriangleModel& t) {
         // 1e30 is a finite float, so testing for infinity or NaN is not enough: the size of the
         // placed positions has to be limited too.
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
         // A buffer that names another file is refused, not followed: a model's data must be
         // inside the model.
         t.gltf["buffers"] = {{{"byteLength", 80}, {"uri", "/etc/passwd"}}};
       }),
       "must hold all its data"},
      {"an image past its buffer", with([](TriangleModel& t) {
         // Only the image refers to this view, so bounds must also be checked for views that no
         // accessor reads.
         t.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 64}, {"byteLength", 1u << 20}});
         t.gltf["images"] = {{{"bufferView", 3}, {"mimeType", "image/png"}}};
       }),
       "past its buffer"},
      {"a required extension", with([](TriangleModel& t) { t.gltf["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }),
       "KHR_draco_mesh_compression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a reason left by the one before cannot satisfy the checks.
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
  // One less than the triangle's 3 vertices.
  small.max_vertices = 2;
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  EXPECT_NE(why.find("vertices"), std::string::npos) << why;
  // The same mesh on many nodes counts each time it is placed.
  small = {};
  small.max_vertices = 10;
  // Nodes 2 to 4 are added on the next line; the order does not matter, as nothing is read before
  // glb(). Four placements of 3 vertices make 12, which is over a limit of 10 although the file
  // stores only 3.
  t.gltf["nodes"][0]["children"] = {1, 2, 3, 4};
  for (int i = 0; i < 3; ++i) t.gltf["nodes"].push_back({{"name", "Copy" + std::to_string(i)}, {"mesh", 0}});
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  // Exactly at the limit is allowed.
  small.max_vertices = 12;
  EXPECT_NE(load_model(t.glb(), why, small), nullptr) << why;
}

// A skin's joints come parents first with their rest transforms; its mesh's vertices stay in the
// bind pose with weights summing to 1; a still mesh below a bone moves with that bone; clips are
// found in any case, and a channel on a node outside the skin is left out.
TEST(ModelLoader, ReadsASkinItsWeightsAndItsClips) {
  SkinnedModel t;
  // The skin lists the top before the root: the skeleton still has the parent first.
  t.gltf["skins"][0]["joints"] = {1, 0};
  std::string bin = t.bin;
  // Two column-major matrices, so each translation is in its last four numbers. They follow the
  // new joint order: first the top's, which undoes its height of 1, then the root's identity. The
  // loader has to move them along with the joints when it puts the parent first.
  std::vector<float> swapped{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::memcpy(t.bin.data() + 140, swapped.data(), swapped.size() * 4);
  // A vertex has four one-byte joint numbers, and the first is rewritten for the new order: the
  // lower two vertices go to joint 1, now the root, and the others to joint 0, now the top. After
  // loading the numbers are the other way round, as the skeleton's order is root, top.
  for (std::size_t i = 0; i < 4; ++i) t.bin[t.joints_at + i * 4] = i < 2 ? 1 : 0;
  std::string why;
  auto model = load_model(t.glb(), why);
  ASSERT_NE(model, nullptr) << why;
  const Skeleton& s = model->skeleton;
  ASSERT_EQ(s.joints.size(), 2u);
  EXPECT_EQ(s.joints[0].name, "root");
  EXPECT_EQ(s.joints[0].parent, -1);
  EXPECT_EQ(s.joints[1].name, "top");
  EXPECT_EQ(s.joints[1].parent, 0);
  EXPECT_EQ(s.joints[1].rest.translation, Vec3(0, 1, 0));
  // Column 3 is the translation; finding -1 here shows that the matrix stayed with the top when
  // the joints were reordered.
  EXPECT_EQ(s.joints[1].inverse_bind[3], Vec4(0, -1, 0, 1));
  EXPECT_EQ(s.find("top"), 1);

  const ModelMesh* body = model->find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->skinned);
  const ModelPart& p = body->parts[0];
  ASSERT_EQ(p.skin.size(), 4u);
  EXPECT_EQ(p.vertices[1].position, Vec3(-1, 0, 0)) << "in the bind pose, in the engine's axes";
  EXPECT_EQ(p.skin[0].joints[0], 0);
  EXPECT_EQ(p.skin[0].weights[0], 1.0f) << "weights are made to sum to 1";
  EXPECT_EQ(p.skin[3].joints[0], 1);

  const ModelMesh* cap = model->find("Cap");
  ASSERT_NE(cap, nullptr);
  // The cap comes out as a skinned mesh: its vertices are placed by the rest pose, hence the
  // height of 2.5, and then tied to joint 1, the top.
  EXPECT_TRUE(cap->skinned);
  EXPECT_EQ(cap->parts[0].vertices[0].position, Vec3(0, 2.5f, 0)) << "placed as the rest pose places it";
  EXPECT_EQ(cap->parts[0].skin[2].joints[0], 1);
  EXPECT_TRUE(model->find("")->skinned);

  ASSERT_EQ(model->clips.size(), 2u);
  // The result is the clip's index, or -1 when there is none. Case is ignored only in the search:
  // clip_names below keeps the file's spelling.
  EXPECT_EQ(model->find_clip("BEND"), 0);
  EXPECT_EQ(model->find_clip("lift"), 1);
  EXPECT_EQ(model->find_clip("walk"), -1);
  EXPECT_FLOAT_EQ(model->clips[1].length, 2.0f);
  ASSERT_EQ(model->clips[1].channels.size(), 1u) << "the channel on the Body node is left out";
  EXPECT_TRUE(model->clips[1].channels[0].step);
  EXPECT_EQ(model->clips[1].channels[0].joint, 0);
  EXPECT_EQ(model->clip_names(), "bend, Lift");
  EXPECT_EQ(model->bone_names(), "root, top");

  // A still model has none of it.
  auto still = load_model(TriangleModel().glb(), why);
  ASSERT_NE(still, nullptr) << why;
  EXPECT_TRUE(still->skeleton.joints.empty());
  EXPECT_FALSE(still->find("")->skinned);
  EXPECT_TRUE(still->find("")->parts[0].skin.empty());
}

TEST(ModelLoader, RefusesDamagedAndHostileSkinsAndClips) {
  struct Case {
    const char* what;
    std::function<void(SkinnedModel&)> change;
    const char* why;
  };
  // Overwrites four bytes of the binary data in place, leaving the JSON untouched, so counts and
  // sizes still agree and only the value is wrong.
  auto put_float = [](SkinnedModel& t, std::size_t at, float f) { std::memcpy(t.bin.data() + at, &f, 4); };
  // Some of these lambdas hold put_float by reference, so the table must not outlive it.
  const std::vector<Case> cases = {
      {"a joint index past the skin", [](SkinnedModel& t) { t.bin[t.joints_at + 8] = 7; }, "joint 7 of a skin of 2"},
      {"a negative weight", [&](SkinnedModel& t) { put_float(t, t.weights_at, -1); }, "below 0"},
      {"a weight that is no number", [&](SkinnedModel& t) { put_float(t, t.weights_at, std::nanf("")); }, "not numbers"},
      {"key times going backwards", [&](SkinnedModel& t) { put_float(t, t.times_at, 5); }, "go backwards"},
      {"a key time that is no number", [&](SkinnedModel& t) { put_float(t, t.times_at + 4, INFINITY); }, "not numbers"},
      {"a skin naming a missing node",
       [](SkinnedModel& t) {
         // Still two joints, to match the two inverse bind matrices; a different count would be
         // refused for that instead. The case below keeps to two for the same reason.
         t.gltf["skins"][0]["joints"] = {0, 9};
       },
       "node 9"},
      {"a skin naming a node twice",
       [](SkinnedModel& t) {
         t.gltf["skins"][0]["joints"] = {0, 0};
       },
       "twice"},
      {"a skin without joints", [](SkinnedModel& t) { t.gltf["skins"][0]["joints"] = nlohmann::json::array(); }, "no joints"},
      {"two skins", [](SkinnedModel& t) { t.gltf["skins"].push_back(t.gltf["skins"][0]); }, "2 skins"},
      {"a node naming a missing skin", [](SkinnedModel& t) { t.gltf["nodes"][3]["skin"] = 4; }, "skin 4"},
      {"more inverse bind matrices than joints", [](SkinnedModel& t) { t.gltf["skins"][0]["joints"] = {0}; },
       "different number of inverse bind"},
      {"inverse bind matrices of the wrong type", [](SkinnedModel& t) { t.gltf["accessors"][4]["type"] = "VEC4"; }, "wrong type"},
      {"absurd inverse bind matrices", [&](SkinnedModel& t) { put_float(t, 140, 1e30f); }, "absurd inverse bind"},
      {"a skinned mesh without weights",
       [](SkinnedModel& t) { t.gltf["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); },
       "without joints or weights"},
      {"joints of the wrong type", [](SkinnedModel& t) { t.gltf["accessors"][2]["componentType"] = 5126; }, "wrong type"},
      {"fewer weights than vertices", [](SkinnedModel& t) { t.gltf["accessors"][3]["count"] = 3; }, "different number of joints"},
      {"weights past their view", [](SkinnedModel& t) { t.gltf["accessors"][3]["count"] = 40; }, "past its buffer view"},
      {"a huge key count", [](SkinnedModel& t) { t.gltf["accessors"][5]["count"] = 4000000000ull; }, "limit"},
      {"more key values than times", [](SkinnedModel& t) { t.gltf["accessors"][5]["count"] = 1; },
       "different number of key times and values"},
      {"a channel naming a missing sampler", [](SkinnedModel& t) { t.gltf["animations"][0]["channels"][0]["sampler"] = 3; },
       "sampler 3"},
      {"a channel moving a missing node", [](SkinnedModel& t) { t.gltf["animations"][0]["channels"][0]["target"]["node"] = 40; },
       "node 40"},
      {"an unknown interpolation", [](SkinnedModel& t) { t.gltf["animations"][0]["samplers"][0]["interpolation"] = "BEZIER"; },
       "BEZIER"},
      {"rotations given as positions", [](SkinnedModel& t) { t.gltf["accessors"][6]["type"] = "VEC3"; }, "wrong type"},
      {"joints in a loop", [](SkinnedModel& t) { t.gltf["nodes"][1]["children"] = {0}; }, "in a loop"},
      {"a rotation of nothing",
       [](SkinnedModel& t) {
         // A quaternion of length 0 cannot be normalised: dividing by its length would put NaN
         // into the pose.
         t.gltf["nodes"][1]["rotation"] = {0, 0, 0, 0};
       },
       "rotation of nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SkinnedModel t;
    c.change(t);
    std::string why;
    EXPECT_EQ(load_model(t.glb(), why), nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // Limits on joints, clips and keys.
  SkinnedModel t;
  std::string why;
  ModelLimits small;
  // The skin has two joints, the root and the top.
  small.max_joints = 1;
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  EXPECT_NE(why.find("joints, more than the limit"), std::string::npos) << why;
  // Back to the defaults, so that the joint limit does not refuse the file before the clips are
  // counted.
  small = {};
  small.max_clips = 1;
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  EXPECT_NE(why.find("animations, more than the limit"), std::string::npos) << why;
  small = {};
  small.max_keys = 3;
  EXPECT_EQ(load_model(t.glb(), why, small), nullptr);
  EXPECT_NE(why.find("keys than the limit"), std::string::npos) << why;
  // Three keys were too few for this model and six are enough; the other limits are at their
  // defaults, so this load shows that the key limit alone caused the refusal above.
  small.max_keys = 6;
  EXPECT_NE(load_model(t.glb(), why, small), nullptr) << why;
}

// Adds nothing to the data folder fixture, which supplies dir and write; it only gives these tests
// a suite name of their own.
struct ModelFileTest : testing::DataFolder {};

TEST_F(ModelFileTest, LoadsFilesInsideTheDataFolderOnceAndAgainWhenTheyChange) {
  write("models/tri.glb", TriangleModel().glb());
  std::string why;
  const Model* first = model_file(dir, "models/tri.glb", why);
  ASSERT_NE(first, nullptr) << why;
  // The same pointer, not merely an equal model: the second call must not load the file again.
  EXPECT_EQ(model_file(dir, "models/tri.glb", why), first);
  TriangleModel renamed;
  renamed.gltf["nodes"][1]["name"] = "Other";
  write("models/tri.glb", renamed.glb());
  // Nothing tells model_file that the file was rewritten; asking again has to notice it.
  const Model* second = model_file(dir, "models/tri.glb", why);
  ASSERT_NE(second, nullptr) << why;
  EXPECT_NE(second->find("Other"), nullptr);
  // Callers get bare pointers and may still hold the first model, so loading the new one must not
  // free or overwrite it.
  EXPECT_NE(first->find("Leaf"), nullptr) << "a model handed out earlier stays alive";

  EXPECT_EQ(model_file(dir, "models/none.glb", why), nullptr);
  EXPECT_NE(why.find("no such file"), std::string::npos) << why;
  EXPECT_EQ(model_file(dir, "../outside.glb", why), nullptr);
  // The four magic letters are right but no valid header follows, and load_model's own reason has
  // to come out through model_file.
  write("models/bad.glb", "glTF but not really");
  EXPECT_EQ(model_file(dir, "models/bad.glb", why), nullptr);
  EXPECT_NE(why.find("not a binary glTF"), std::string::npos) << why;
}

}  // namespace
}  // namespace bw
