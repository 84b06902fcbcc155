/*
 * Turns the bytes of a .glb file into a Model: meshes with their vertices baked into the engine's
 * axes, a skeleton, clips and still-encoded textures. load_model checks the container, lets
 * tinygltf parse it with callbacks that open no files and decode no pictures, and hands the result
 * to a Reader. The Reader works in a fixed order (textures, skin, placed nodes, clips), because
 * each later step looks things up in tables an earlier one filled. A refusal sets `why` and
 * travels up as false or nullptr, and the half-built model is dropped. model_file puts a
 * process-wide cache in front, guarded by a mutex, which owns the models it hands out.
 */
#include "platform/render/model.hpp"

#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <mutex>
#include <utility>

#include "platform/scene/scene_file.hpp"

namespace bw {
namespace {

constexpr std::uint32_t glb_magic = 0x46546C67, json_chunk = 0x4E4F534A, bin_chunk = 0x004E4942;
// Bounds matrix elements, positions, key times and key values alike, so that finite but huge
// numbers are refused as well as NaN and infinity.
constexpr float largest_coordinate = 1e6f;  // a kilometre is already absurd for one prop

// The caller must have checked that four bytes lie at `at`. memcpy is used because an offset in
// the file need not be aligned for a 32-bit read.
std::uint32_t read_u32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The container around the JSON: a header that tells its true length, a JSON chunk, and at most
// a binary chunk, each inside the file; and JSON no deeper than the limit, checked before
// tinygltf's parser recurses into it.
bool check_container(std::string_view b, const ModelLimits& limits, std::string& why) {
  // Twenty bytes are the 12-byte file header and the 8-byte header of the first chunk, so this
  // test must come first: it covers the reads at offsets 0 to 16 below.
  if (b.size() < 20 || read_u32(b, 0) != glb_magic) {
    why = "not a binary glTF (.glb) file";
    return false;
  }
  if (read_u32(b, 4) != 2) {
    why = "glTF version " + std::to_string(read_u32(b, 4)) + ", not 2";
    return false;
  }
  // The lengths must be equal: bytes left over after the stated end are refused just as a cut-off
  // file is.
  if (read_u32(b, 8) != b.size()) {
    why = "the header gives " + std::to_string(read_u32(b, 8)) + " bytes, the file has " + std::to_string(b.size()) +
          " (truncated?)";
    return false;
  }
  const std::size_t json_length = read_u32(b, 12);
  // The limit is subtracted from the file size, which is at least 20 here, instead of adding to a
  // length the file chose. In a file of 100 bytes the JSON may take at most 80.
  if (read_u32(b, 16) != json_chunk || json_length > b.size() - 20) {
    why = "the JSON chunk is missing or runs past the end of the file";
    return false;
  }
  std::size_t at = 20 + json_length;
  // A chunk header takes 8 bytes, so a shorter tail counts as no binary chunk. With 100 bytes and
  // 60 of JSON, `at` is 80 and the binary chunk may hold at most 100 - 80 - 8 = 12 bytes.
  if (b.size() - at >= 8) {
    const std::size_t bin_length = read_u32(b, at);
    if (read_u32(b, at + 4) != bin_chunk || bin_length > b.size() - at - 8) {
      why = "the binary chunk is damaged or runs past the end of the file";
      return false;
    }
  }
  // This parse serves only as a check and its result is thrown away; tinygltf parses the same text
  // again in load_model.
  Json json;
  std::string pointer;
  if (!parse_json(b.substr(20, json_length), limits.max_json_depth, json, pointer, why)) {
    // The pointer comes from the file and can be very long, so the message keeps its first 40
    // characters.
    if (pointer.size() > 40) pointer = pointer.substr(0, 40) + "...";
    why = "its JSON: " + why + (pointer.empty() ? "" : " at " + pointer);
    return false;
  }
  return true;
}

// Embedded pictures are kept encoded; tinygltf hands over a buffer view's bytes without checking
// that the view lies inside its buffer, so that is checked here before they are read.
bool keep_encoded(tinygltf::Image* image, const int, std::string* err, std::string*, int, int, const unsigned char* bytes,
                  int size, void* user) {
  // `user` is the very model tinygltf is filling, as load_model registered it, so its buffers and
  // buffer views can be looked up while the images are still being read.
  const auto* g = static_cast<const tinygltf::Model*>(user);
  if (image->bufferView >= 0) {
    const tinygltf::BufferView& v = g->bufferViews[static_cast<std::size_t>(image->bufferView)];
    const std::size_t have = g->buffers[static_cast<std::size_t>(v.buffer)].data.size();
    // Comparing the length with what is left after the offset avoids a sum that could wrap. With
    // 100 bytes, offset 90 and length 20, 20 > 10 refuses the view.
    if (v.byteOffset > have || v.byteLength > have - v.byteOffset) {
      if (err != nullptr) *err += "an image's buffer view runs past its buffer";
      return false;
    }
  }
  if (size <= 0) {
    if (err != nullptr) *err += "an empty image";
    return false;
  }
  // The encoded bytes are copied, and Reader::read later moves on a copy of them with their MIME
  // type. The size stays 0 because nothing here has decoded the picture.
  image->image.assign(bytes, bytes + size);
  image->width = image->height = 0;
  return true;
}

// A model comes whole in its file: no path it names is ever opened.
tinygltf::FsCallbacks no_files() {
  tinygltf::FsCallbacks fs{};
  // "There", so the read is tried and refused with the reason.
  fs.FileExists = [](const std::string&, void*) { return true; };
  // The path comes back unchanged, so no home directory or variable in it is expanded.
  fs.ExpandFilePath = [](const std::string& p, void*) { return p; };
  fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
    if (err != nullptr) *err += "refers to the file \"" + p + "\"; a model must hold all its data";
    return false;
  };
  // Writing is refused too, which leaves the loader no way to touch the disk through these
  // callbacks.
  fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
  fs.user_data = nullptr;
  return fs;
}

// Needed beside every size test: a comparison with NaN is false, so `length > limit` alone would
// let NaN through.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Serves for one read() only, since its counters and tables are never reset. It keeps references
// to the parsed document, the limits and `why`, which must outlive it. A step that fails returns
// at once, so `out` may be left partly filled.
class Reader {
 public:
  Reader(const tinygltf::Model& g, const ModelLimits& limits, std::string& why) : g_(g), limits_(limits), why_(why) {}

  bool read(Model& out) {
    if (!g_.asset.version.starts_with("2.")) return fail("glTF version " + g_.asset.version + ", not 2");
    // The loop returns on its first turn, so a single required extension is enough to refuse the
    // file. Extensions a file merely uses do not stop it.
    for (const std::string& e : g_.extensionsRequired) return fail("needs the extension " + e + ", which is not read");
    if (g_.nodes.size() > limits_.max_nodes) return fail(std::to_string(g_.nodes.size()) + " nodes, more than the limit");
    if (g_.images.size() > limits_.max_textures) return fail(std::to_string(g_.images.size()) + " images, more than the limit");
    for (const tinygltf::Image& im : g_.images)
      out.textures.push_back(std::make_shared<const ModelTexture>(ModelTexture{im.image, im.mimeType}));
    // Set once the list is complete: read_material takes its shared textures from here by image
    // index.
    textures_ = &out.textures;
    // Must run before the nodes are placed, as place() needs to know which nodes are joints and
    // where each joint rests.
    if (!read_skin(out.skeleton)) return false;
    skeleton_ = &out.skeleton;
    // Slot 0 is reserved for the whole model and filled in at the end. The single meshes therefore
    // start at index 1, here as in find and mesh_names.
    out.meshes.push_back({});
    for (int root : roots()) {
      if (!place(root, Mat4(1.0f), 0, -1, out)) return false;
    }
    if (!read_clips(out)) return false;
    // Only the reserved slot is there, so nothing was placed.
    if (out.meshes.size() == 1) return fail("no node of its scene has a mesh");
    ModelMesh& whole = out.meshes.front();
    // The bounds start inside out so that the first mesh replaces them: min(1e30, -2) is -2 and
    // max(-1e30, 3) is 3.
    whole.low = Vec3(1e30f);
    whole.high = Vec3(-1e30f);
    for (std::size_t i = 1; i < out.meshes.size(); ++i) {
      const ModelMesh& m = out.meshes[i];
      // The parts are copied, not moved, because each mesh must still be drawable by its own name.
      // No mesh is added in this loop, so the references `whole` and `m` stay valid.
      whole.parts.insert(whole.parts.end(), m.parts.begin(), m.parts.end());
      whole.low = glm::min(whole.low, m.low);
      whole.high = glm::max(whole.high, m.high);
      whole.skinned = whole.skinned || m.skinned;
    }
    return true;
  }

 private:
  // A window on one accessor's data that view() has checked. It points into the parsed document's
  // buffers and owns nothing; `stride` is the distance in bytes from one element to the next.
  struct View {
    const unsigned char* base = nullptr;
    std::size_t stride = 0, count = 0;
    int component = 0;
  };

  // Returns false so that a check can set its reason and leave in one statement.
  bool fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // The default scene's roots; without scenes, every node no other node holds.
  std::vector<int> roots() {
    if (!g_.scenes.empty()) {
      // A default scene that is unset or out of range falls back to the first: both -1 and 5 in a
      // file of two scenes give scene 0.
      const auto s = g_.defaultScene >= 0 && static_cast<std::size_t>(g_.defaultScene) < g_.scenes.size()
                         ? static_cast<std::size_t>(g_.defaultScene)
                         : 0;
      return g_.scenes[s].nodes;
    }
    // If node 0 holds nodes 1 and 2, those two are marked and only 0 comes out as a root. Nodes
    // that hold each other in a ring are all marked, so none of them is a root.
    std::vector<bool> held(g_.nodes.size(), false);
    for (const tinygltf::Node& n : g_.nodes)
      for (int c : n.children)
        if (c >= 0 && static_cast<std::size_t>(c) < held.size()) held[static_cast<std::size_t>(c)] = true;
    std::vector<int> out;
    for (std::size_t i = 0; i < held.size(); ++i)
      if (!held[i]) out.push_back(static_cast<int>(i));
    return out;
  }

  bool local_matrix(const tinygltf::Node& n, Mat4& m) {
    if (n.matrix.size() == 16) {
      // Both glTF and glm store matrices column by column, so the sixteen numbers are copied in
      // order.
      for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    } else {
      Vec3 t(0), s(1);
      Quat r(1, 0, 0, 0);
      if (n.translation.size() == 3) t = Vec3(n.translation[0], n.translation[1], n.translation[2]);
      if (n.scale.size() == 3) s = Vec3(n.scale[0], n.scale[1], n.scale[2]);
      // glTF writes a quaternion as x, y, z, w while this constructor takes w first, hence element
      // 3 in front.
      if (n.rotation.size() == 4)
        r = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                 static_cast<float>(n.rotation[2]));
      // Read from the right: a point is scaled, then turned, then moved. The rotation is
      // normalised so that a quaternion of another length adds no scaling.
      m = glm::translate(Mat4(1.0f), t) * glm::mat4_cast(glm::normalize(r)) * glm::scale(Mat4(1.0f), s);
    }
    // Checked on the finished matrix, so it covers both ways of giving the transform.
    for (int i = 0; i < 16; ++i)
      if (!std::isfinite(glm::value_ptr(m)[i]) || std::abs(glm::value_ptr(m)[i]) > largest_coordinate)
        return fail("node \"" + n.name + "\" has an absurd transform");
    return true;
  }

  // `joint`: the joint of the nearest node above that is one, in the skeleton's order, or -1.
  bool place(int index, const Mat4& parent, int depth, int joint, Model& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= g_.nodes.size())
      return fail("names node " + std::to_string(index) + ", which it does not have");
    // Roots have depth 0. The limit also bounds how deep this function recurses.
    if (depth > limits_.max_node_depth) return fail("nodes nested deeper than " + std::to_string(limits_.max_node_depth));
    if (placed_.size() < g_.nodes.size()) placed_.resize(g_.nodes.size(), false);
    // Marking a node before its children are visited is what ends a loop: coming back to it finds
    // the mark set.
    if (placed_[static_cast<std::size_t>(index)])
      return fail("node " + std::to_string(index) + " is placed twice (a loop, or two parents)");
    placed_[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& n = g_.nodes[static_cast<std::size_t>(index)];
    Mat4 local(1.0f);
    if (!local_matrix(n, local)) return false;
    // Still in glTF's axes; the mirroring into the engine's is put in front only when a mesh is
    // read, so that it is applied once.
    const Mat4 world = parent * local;
    // A node that is a joint takes over from the joint above, for its own mesh and for all nodes
    // below it. The table is empty in a model without a skin, so its size is tested first.
    if (static_cast<std::size_t>(index) < joint_of_node_.size() && joint_of_node_[static_cast<std::size_t>(index)] >= 0)
      joint = joint_of_node_[static_cast<std::size_t>(index)];
    if (n.mesh >= 0) {
      if (static_cast<std::size_t>(n.mesh) >= g_.meshes.size())
        return fail("node \"" + n.name + "\" names mesh " + std::to_string(n.mesh) + ", which it does not have");
      // The count includes the reserved slot 0. With a limit of 10, the tenth mesh is placed at
      // size 10 and the eleventh is refused at size 11.
      if (out.meshes.size() > limits_.max_meshes) return fail("more placed meshes than the limit");
      // A mesh used by several nodes is read once for each, as its vertices are baked in that
      // node's place. Each copy counts towards the limits.
      const tinygltf::Mesh& gm = g_.meshes[static_cast<std::size_t>(n.mesh)];
      ModelMesh m;
      // The node's name comes first because it tells apart two placings of the same mesh; the
      // mesh's own name is kept beside it for Model::find.
      m.name = !n.name.empty() ? n.name : !gm.name.empty() ? gm.name : "mesh " + std::to_string(n.mesh);
      m.mesh_name = gm.name;
      // glTF is right-handed with the model's front towards +z; the engine is left-handed with
      // z forward: mirror x, which turns each triangle round unless the node mirrors it back.
      const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
      if (n.skin >= 0) {
        if (static_cast<std::size_t>(n.skin) >= g_.skins.size())
          return fail("node \"" + n.name + "\" names skin " + std::to_string(n.skin) + ", which it does not have");
        // A skinned mesh ignores its node: its vertices are in the skin's bind space.
        if (!read_mesh(gm, mirror, -2, m)) return false;
      } else if (joint >= 0) {
        // A still mesh below a bone moves with it: its vertices go where the bone's skin matrix
        // takes them back to the rest pose.
        const Mat4 bind = glm::inverse(skeleton_->joints[static_cast<std::size_t>(joint)].inverse_bind);
        // At rest a bone's skin matrix is rest * inverse_bind. Applied to bind * inverse(rest) *
        // world, the factors cancel and leave `world`, so the mesh stands where its node puts it
        // until the bone moves.
        if (!read_mesh(gm, mirror * bind * glm::inverse(rest_[static_cast<std::size_t>(joint)]) * world, joint, m)) return false;
      } else if (!read_mesh(gm, mirror * world, -1, m)) {
        return false;
      }
      // Added before the children are visited, so a node's mesh comes ahead of those below it.
      out.meshes.push_back(std::move(m));
    }
    for (int c : n.children)
      if (!place(c, world, depth + 1, joint, out)) return false;
    return true;
  }

  // The one skin's joints, parents first, with their rest transforms and inverse bind matrices.
  bool read_skin(Skeleton& s) {
    // Without a skin the joint tables stay empty, which place() and read_clips() take to mean that
    // no node is a joint.
    if (g_.skins.empty()) return true;
    if (g_.skins.size() > 1) return fail(std::to_string(g_.skins.size()) + " skins; a model may have one");
    const tinygltf::Skin& skin = g_.skins.front();
    if (skin.joints.empty()) return fail("its skin has no joints");
    // Vertices store a joint's number in one byte, so this limit must not be raised above 256.
    if (skin.joints.size() > limits_.max_joints)
      return fail("its skin has " + std::to_string(skin.joints.size()) + " joints, more than the limit of " +
                  std::to_string(limits_.max_joints));
    // Each node's parent, from the children lists, refusing a node held twice.
    std::vector<int> parent(g_.nodes.size(), -1);
    for (std::size_t i = 0; i < g_.nodes.size(); ++i)
      for (int c : g_.nodes[i].children) {
        if (c < 0 || static_cast<std::size_t>(c) >= g_.nodes.size())
          return fail("names node " + std::to_string(c) + ", which it does not have");
        // A node that lists itself is caught here. A longer ring, in which each node has just one
        // parent, passes and is stopped by the step count below.
        if (parent[static_cast<std::size_t>(c)] >= 0 || static_cast<std::size_t>(c) == i)
          return fail("node " + std::to_string(c) + " is placed twice (a loop, or two parents)");
        parent[static_cast<std::size_t>(c)] = static_cast<int>(i);
      }
    // Maps a node to its position in the skin's joint list, -1 for nodes that are no joint.
    std::vector<int> skin_index(g_.nodes.size(), -1);
    for (std::size_t k = 0; k < skin.joints.size(); ++k) {
      const int node = skin.joints[k];
      if (node < 0 || static_cast<std::size_t>(node) >= g_.nodes.size())
        return fail("its skin names node " + std::to_string(node) + ", which it does not have");
      if (skin_index[static_cast<std::size_t>(node)] >= 0) return fail("its skin names node " + std::to_string(node) + " twice");
      skin_index[static_cast<std::size_t>(node)] = static_cast<int>(k);
    }
    // Per joint: its nearest joint above, the nodes between, and its depth among joints.
    struct Found {
      // `parent` is a position in the skin's list, not yet in the skeleton's order; it is
      // translated once the joints are sorted.
      int parent = -1, depth = 0;
      Mat4 above{1.0f};
    };
    std::vector<Found> found(skin.joints.size());
    for (std::size_t k = 0; k < skin.joints.size(); ++k) {
      Found& f = found[k];
      int steps = 0;
      // Climbs from the joint to its root. The first joint met becomes the parent, and the climb
      // goes on past it only to count the joints above.
      for (int p = parent[static_cast<std::size_t>(skin.joints[k])]; p >= 0; p = parent[static_cast<std::size_t>(p)]) {
        // Ends the climb in a ring of nodes, which would otherwise never reach a node without a
        // parent.
        if (++steps > limits_.max_node_depth)
          return fail("nodes nested deeper than " + std::to_string(limits_.max_node_depth) + " (or in a loop)");
        if (skin_index[static_cast<std::size_t>(p)] >= 0) {
          if (f.parent < 0) f.parent = skin_index[static_cast<std::size_t>(p)];
          ++f.depth;
        } else if (f.parent < 0) {
          Mat4 m(1.0f);
          if (!local_matrix(g_.nodes[static_cast<std::size_t>(p)], m)) return false;
          // Each higher node multiplies from the left. For a joint under plain node A under plain
          // node B, `above` becomes B * A. Nodes beyond the parent joint are left out, as that
          // joint carries them already.
          f.above = m * f.above;
        }
      }
    }
    // Identity matrices stand in when the skin gives none.
    std::vector<Mat4> inverse_bind(skin.joints.size(), Mat4(1.0f));
    if (skin.inverseBindMatrices >= 0) {
      View v;
      if (!view(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, 16, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "inverse bind matrices", v))
        return false;
      if (v.count != skin.joints.size()) return fail("its skin has a different number of inverse bind matrices and joints");
      for (std::size_t k = 0; k < v.count; ++k)
        for (std::size_t c = 0; c < 16; ++c) {
          const float f = read_float(v, k, c);
          if (!std::isfinite(f) || std::abs(f) > largest_coordinate) return fail("its skin has absurd inverse bind matrices");
          glm::value_ptr(inverse_bind[k])[c] = f;
        }
    }
    // Parents first: shallower joints before deeper ones keeps every parent ahead of its children.
    std::vector<std::size_t> order(skin.joints.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // A joint's depth is one more than its parent's, so sorting by depth puts parents first; the
    // stable sort keeps the skin's order among equals. Depths {2, 0, 1} give the order {1, 2, 0}.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return found[a].depth < found[b].depth; });
    skin_to_joint_.assign(skin.joints.size(), -1);
    // Inverts `order`: from {1, 2, 0} comes {2, 0, 1}, so the skin's joint 0 is the skeleton's
    // joint 2. The whole table is needed before the loop below looks up parents.
    for (std::size_t i = 0; i < order.size(); ++i) skin_to_joint_[order[i]] = static_cast<int>(i);
    joint_of_node_.assign(g_.nodes.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::size_t k = order[i];
      const tinygltf::Node& n = g_.nodes[static_cast<std::size_t>(skin.joints[k])];
      joint_of_node_[static_cast<std::size_t>(skin.joints[k])] = static_cast<int>(i);
      Skeleton::Joint j;
      j.name = n.name;
      j.parent = found[k].parent >= 0 ? skin_to_joint_[static_cast<std::size_t>(found[k].parent)] : -1;
      j.above = found[k].above;
      j.inverse_bind = inverse_bind[k];
      if (!rest_of(n, j.rest)) return false;
      s.joints.push_back(std::move(j));
    }
    // Needs the complete skeleton. The resulting transforms let place() attach still meshes to
    // their bones.
    global_matrices(s, s.rest_pose(), rest_);
    return true;
  }

  // Gives a joint's rest pose as separate translation, rotation and scale. Whatever the node
  // leaves out keeps JointPose's default.
  bool rest_of(const tinygltf::Node& n, JointPose& p) {
    Mat4 m(1.0f);
    // Built even when the parts are read one by one below, because it is local_matrix that refuses
    // infinite or huge numbers.
    if (!local_matrix(n, m)) return false;
    if (n.matrix.size() == 16) {
      // A joint given as a matrix: its translation, scale and rotation taken apart.
      p.translation = Vec3(m[3]);
      // Each column's length is the scale along that axis: a column (0, 2, 0) gives scale 2 and
      // leaves the direction (0, 1, 0) for the rotation.
      p.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
      // Must come before the rotation is worked out, which divides by these lengths.
      if (p.scale.x < 1e-9f || p.scale.y < 1e-9f || p.scale.z < 1e-9f)
        return fail("joint \"" + n.name + "\" is scaled to nothing");
      p.rotation =
          glm::normalize(glm::quat_cast(glm::mat3(Vec3(m[0]) / p.scale.x, Vec3(m[1]) / p.scale.y, Vec3(m[2]) / p.scale.z)));
      return true;
    }
    if (n.translation.size() == 3) p.translation = Vec3(n.translation[0], n.translation[1], n.translation[2]);
    if (n.scale.size() == 3) p.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
    if (n.rotation.size() == 4) {
      const Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                   static_cast<float>(n.rotation[2]));
      // A quaternion of length near zero has no direction to normalise, so it is refused first.
      if (glm::length(q) < 1e-6f) return fail("joint \"" + n.name + "\" has a rotation of nothing");
      p.rotation = glm::normalize(q);
    }
    return true;
  }

  // Animations as clips of the skeleton: a channel that moves a node outside the skin (or a
  // morph weight) is left out, as it moves nothing drawn.
  bool read_clips(Model& out) {
    if (g_.animations.size() > limits_.max_clips)
      return fail(std::to_string(g_.animations.size()) + " animations, more than the limit");
    // Counts the keys of all channels in all clips, so the limit holds for the model as a whole.
    std::size_t keys = 0;
    for (std::size_t a = 0; a < g_.animations.size(); ++a) {
      const tinygltf::Animation& ga = g_.animations[a];
      SkeletonClip clip;
      clip.name = !ga.name.empty() ? ga.name : "animation " + std::to_string(a);
      const std::string what = "animation \"" + clip.name + "\"";
      for (const tinygltf::AnimationChannel& gc : ga.channels) {
        if (gc.sampler < 0 || static_cast<std::size_t>(gc.sampler) >= ga.samplers.size())
          return fail(what + " names sampler " + std::to_string(gc.sampler) + ", which it does not have");
        if (gc.target_node < 0) continue;  // an extension's target
        if (static_cast<std::size_t>(gc.target_node) >= g_.nodes.size())
          return fail(what + " moves node " + std::to_string(gc.target_node) + ", which it does not have");
        ClipChannel ch;
        if (gc.target_path == "translation")
          ch.path = ChannelPath::translation;
        else if (gc.target_path == "rotation")
          ch.path = ChannelPath::rotation;
        else if (gc.target_path == "scale")
          ch.path = ChannelPath::scale;
        else
          continue;
        const int joint = joint_of_node_.empty() ? -1 : joint_of_node_[static_cast<std::size_t>(gc.target_node)];
        // Left out before its sampler is looked at, so a channel that moves no joint neither
        // counts towards the keys nor fails the file by its data.
        if (joint < 0) continue;
        ch.joint = joint;
        const tinygltf::AnimationSampler& gs = ga.samplers[static_cast<std::size_t>(gc.sampler)];
        // Cubic, step and linear are told apart here, and an empty name is read as linear. Cubic
        // keys only change where the values are found; the channel stores one value a key either
        // way.
        const bool cubic = gs.interpolation == "CUBICSPLINE";
        ch.step = gs.interpolation == "STEP";
        if (!cubic && !ch.step && gs.interpolation != "LINEAR" && !gs.interpolation.empty())
          return fail(what + " has the interpolation \"" + gs.interpolation + "\", which is not read");
        View in, values;
        if (!view(gs.input, TINYGLTF_TYPE_SCALAR, 1, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "key times", in)) return false;
        const bool rotation = ch.path == ChannelPath::rotation;
        // A rotation has four numbers a key, a translation or scale three. Only floats are
        // accepted, which read_float below relies on.
        if (!view(gs.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, rotation ? 4 : 3,
                  {TINYGLTF_COMPONENT_TYPE_FLOAT}, "key values", values))
          return false;
        // Counted before the arrays are sized, so a file over the limit is refused without the
        // memory being taken.
        keys += in.count;
        if (keys > limits_.max_keys) return fail("more animation keys than the limit");
        // A cubic spline stores three values for each time: 5 keys need 15 values, where the other
        // kinds need 5.
        if (values.count != in.count * (cubic ? 3 : 1)) return fail(what + " has a different number of key times and values");
        ch.times.resize(in.count);
        ch.values.resize(in.count);
        for (std::size_t k = 0; k < in.count; ++k) {
          const float t = read_float(in, k, 0);
          if (!std::isfinite(t) || std::abs(t) > largest_coordinate) return fail(what + " has key times that are not numbers");
          // Equal times are let through; only a step backwards is refused, so the stored times
          // never decrease.
          if (k > 0 && t < ch.times[k - 1]) return fail(what + " has key times that go backwards");
          ch.times[k] = t;
          // A cubic spline's key is its in-tangent, value and out-tangent: the value is read, and
          // blended linearly.
          const std::size_t at = cubic ? k * 3 + 1 : k;
          // For a cubic spline, key 2 reads its value at 2 * 3 + 1 = 7. A translation or scale
          // leaves w at 0.
          Vec4 v(0);
          for (std::size_t c = 0; c < (rotation ? 4u : 3u); ++c) {
            v[static_cast<int>(c)] = read_float(values, at, c);
            if (!std::isfinite(v[static_cast<int>(c)]) || std::abs(v[static_cast<int>(c)]) > largest_coordinate)
              return fail(what + " has key values that are not numbers");
          }
          ch.values[k] = v;
        }
        // back() has an element to return, because view() refuses an empty accessor. The clip
        // lasts as long as its longest channel.
        clip.length = std::max(clip.length, ch.times.back());
        clip.channels.push_back(std::move(ch));
      }
      // A clip is kept even if all its channels were left out, so a clip's index stays that of the
      // animation in the file.
      out.clips.push_back(std::move(clip));
    }
    return true;
  }

  // Bytes in one component. view() calls it only after the type has passed the caller's list.
  static std::size_t component_size(int c) {
    switch (c) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        return 1;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      case TINYGLTF_COMPONENT_TYPE_SHORT:
        return 2;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
      default:
        return 0;
    }
  }

  // Accessor `index` as `components` values of an allowed type, every element inside its buffer.
  bool view(int index, int type, std::size_t components, std::initializer_list<int> allowed, const char* what, View& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= g_.accessors.size())
      return fail(std::string(what) + " names accessor " + std::to_string(index) + ", which it does not have");
    const tinygltf::Accessor& a = g_.accessors[static_cast<std::size_t>(index)];
    const std::string name = std::string(what) + " (accessor " + std::to_string(index) + ")";
    // Sparse accessors keep changed elements apart from the view, which base and stride cannot
    // describe.
    if (a.sparse.isSparse) return fail(name + " is sparse, which is not read");
    if (a.type != type || std::find(allowed.begin(), allowed.end(), a.componentType) == allowed.end())
      return fail(name + " has the wrong type");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= g_.bufferViews.size())
      return fail(name + " has no buffer view");
    const tinygltf::BufferView& v = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= g_.buffers.size()) return fail(name + "'s view has no buffer");
    const std::size_t have = g_.buffers[static_cast<std::size_t>(v.buffer)].data.size();
    if (v.byteOffset > have || v.byteLength > have - v.byteOffset) return fail(name + "'s view runs past its buffer");
    // For example, three floats make 12 bytes and a single 16-bit index makes 2.
    const std::size_t element = component_size(a.componentType) * components;
    // A stride of 0 means the elements are packed without gaps.
    const std::size_t stride = v.byteStride != 0 ? v.byteStride : element;
    if (stride < element) return fail(name + " has a stride smaller than its elements");
    // Also keeps `a.count - 1` below from wrapping round.
    if (a.count == 0) return fail(name + " is empty");
    if (a.count > limits_.max_indices) return fail(name + " counts " + std::to_string(a.count) + ", more than the limit");
    // Each test makes the next subtraction valid. With a view of 100 bytes, offset 4, elements of
    // 12 and stride 32, (100 - 4 - 12) / 32 is 2, so three elements fit. The third ends at byte
    // 80, and a fourth would start at 100.
    if (a.byteOffset > v.byteLength || element > v.byteLength - a.byteOffset ||
        (a.count - 1) > (v.byteLength - a.byteOffset - element) / stride)
      return fail(name + " runs past its buffer view");
    out.base = g_.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    out.stride = stride;
    out.count = a.count;
    out.component = a.componentType;
    return true;
  }

  // Checks nothing itself: the view must hold floats, with `i` below its count and `c` below its
  // components. memcpy copes with data that is not aligned.
  static float read_float(const View& v, std::size_t i, std::size_t c) {
    float f = 0;
    std::memcpy(&f, v.base + i * v.stride + c * 4, 4);
    return f;
  }

  // Widens an index of 1, 2 or 4 bytes. Any other component type is read as 4 bytes, so the caller
  // must allow only the unsigned ones.
  static std::uint32_t read_index(const View& v, std::size_t i) {
    const unsigned char* p = v.base + i * v.stride;
    if (v.component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
    if (v.component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      std::uint16_t s = 0;
      std::memcpy(&s, p, 2);
      return s;
    }
    std::uint32_t u = 0;
    std::memcpy(&u, p, 4);
    return u;
  }

  // `to_engine` places the vertices in the engine's axes; `joint` is -1 for a still mesh, -2 for
  // one with its own weights, else the one joint that moves it all.
  bool read_mesh(const tinygltf::Mesh& gm, const Mat4& to_engine, int joint, ModelMesh& out) {
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: stretching
    // x by 2 multiplies a normal's x by 0.5 before it is normalised.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(to_engine)));
    // A negative determinant means the transform mirrors and so reverses the triangles. A node
    // that mirrors too cancels the engine's mirroring, and the winding is left alone.
    const bool flip = glm::determinant(glm::mat3(to_engine)) < 0;
    out.low = Vec3(1e30f);
    out.high = Vec3(-1e30f);
    for (const tinygltf::Primitive& p : gm.primitives) {
      // The part, vertex and index counts run on across all meshes of the model, not just this
      // one.
      if (++parts_ > limits_.max_parts) return fail("more mesh parts than the limit");
      // A mode of -1, meaning none was given, is taken as triangles.
      if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
        return fail("mesh \"" + gm.name + "\" has a part not made of triangles");
      ModelPart part;
      auto pos = p.attributes.find("POSITION");
      if (pos == p.attributes.end()) return fail("mesh \"" + gm.name + "\" has a part without positions");
      View positions, normals, uvs, indices;
      if (!view(pos->second, TINYGLTF_TYPE_VEC3, 3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "positions", positions)) return false;
      const std::size_t n = positions.count;
      vertices_ += n;
      if (vertices_ > limits_.max_vertices) return fail("more vertices than the limit");
      bool has_normals = false, has_uvs = false;
      if (auto it = p.attributes.find("NORMAL"); it != p.attributes.end()) {
        if (!view(it->second, TINYGLTF_TYPE_VEC3, 3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "normals", normals)) return false;
        if (normals.count != n) return fail("mesh \"" + gm.name + "\" has a different number of normals and positions");
        has_normals = true;
      }
      if (auto it = p.attributes.find("TEXCOORD_0"); it != p.attributes.end()) {
        if (!view(it->second, TINYGLTF_TYPE_VEC2, 2, {TINYGLTF_COMPONENT_TYPE_FLOAT}, "texture coordinates", uvs)) return false;
        if (uvs.count != n) return fail("mesh \"" + gm.name + "\" has a different number of texture coordinates and positions");
        has_uvs = true;
      }
      part.vertices.resize(n);
      for (std::size_t i = 0; i < n; ++i) {
        ModelVertex& v = part.vertices[i];
        const Vec3 local(read_float(positions, i, 0), read_float(positions, i, 1), read_float(positions, i, 2));
        if (!finite(local) || glm::length(local) > largest_coordinate)
          return fail("mesh \"" + gm.name + "\" has absurd positions");
        v.position = Vec3(to_engine * Vec4(local, 1));
        // Tested again after placing, because the node can scale a position past the bound: 100000
        // times 100 is 10000000.
        if (!finite(v.position) || glm::length(v.position) > largest_coordinate)
          return fail("mesh \"" + gm.name + "\" is placed absurdly far");
        // The bounds take in every vertex, whether or not a triangle uses it. For a skinned mesh
        // they are those before any pose.
        out.low = glm::min(out.low, v.position);
        out.high = glm::max(out.high, v.position);
        if (has_normals) {
          const Vec3 nl(read_float(normals, i, 0), read_float(normals, i, 1), read_float(normals, i, 2));
          const Vec3 nw = normal_matrix * nl;
          // A transform that flattens the mesh has no usable inverse, and a file may hold zero
          // normals. Such a vertex gets a normal pointing up, never NaN.
          v.normal = finite(nw) && glm::length(nw) > 1e-12f ? glm::normalize(nw) : Vec3(0, 1, 0);
        }
        if (has_uvs) {
          // glTF's v runs down from the picture's top row; the engine's, as GL's, up from its bottom.
          v.uv = Vec2(read_float(uvs, i, 0), 1.0f - read_float(uvs, i, 1));
          if (!std::isfinite(v.uv.x) || !std::isfinite(v.uv.y))
            return fail("mesh \"" + gm.name + "\" has absurd texture coordinates");
        }
      }
      if (p.indices >= 0) {
        if (!view(p.indices, TINYGLTF_TYPE_SCALAR, 1,
                  {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                  "indices", indices))
          return false;
        indices_ += indices.count;
        if (indices_ > limits_.max_indices) return fail("more indices than the limit");
        part.indices.resize(indices.count);
        for (std::size_t i = 0; i < indices.count; ++i) {
          part.indices[i] = read_index(indices, i);
          // Every index is checked here, since smooth_normals uses them to reach into the vertices
          // without a test of its own.
          if (part.indices[i] >= n)
            return fail("mesh \"" + gm.name + "\" has index " + std::to_string(part.indices[i]) + " past its " +
                        std::to_string(n) + " vertices");
        }
      } else {
        // Without indices the vertices are taken in order, three to a triangle, and count towards
        // the index limit as if they had been listed.
        indices_ += n;
        if (indices_ > limits_.max_indices) return fail("more indices than the limit");
        part.indices.resize(n);
        for (std::size_t i = 0; i < n; ++i) part.indices[i] = static_cast<std::uint32_t>(i);
      }
      // Must come before the swap, which reaches two places past the start of each triangle.
      if (part.indices.size() % 3 != 0) return fail("mesh \"" + gm.name + "\" has a part whose indices are not whole triangles");
      // Swapping two corners turns a triangle round: 0, 1, 2 becomes 0, 2, 1.
      if (flip)
        for (std::size_t i = 0; i < part.indices.size(); i += 3) std::swap(part.indices[i + 1], part.indices[i + 2]);
      // Has to follow the swap, as the winding decides which way the computed normals point.
      if (!has_normals) smooth_normals(part);
      if (joint == -2 && !read_weights(gm, p, n, part)) return false;
      // The whole part hangs on one joint, so each vertex gives it the full weight of 1.
      if (joint >= 0) part.skin.assign(n, VertexSkin{{static_cast<std::uint8_t>(joint), 0, 0, 0}, {1, 0, 0, 0}});
      out.skinned = out.skinned || joint != -1;
      if (!read_material(p.material, part)) return false;
      out.parts.push_back(std::move(part));
    }
    if (out.parts.empty()) return fail("mesh \"" + gm.name + "\" has no parts");
    return true;
  }

  // Maps whole numbers to 0..1: byte 51 gives 51 / 255 = 0.2, and 65535 in 16 bits gives 1. Floats
  // pass unchanged.
  static float read_unit(const View& v, std::size_t i, std::size_t c) {
    const unsigned char* p = v.base + i * v.stride;
    if (v.component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return static_cast<float>(p[c]) / 255.0f;
    if (v.component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      std::uint16_t s = 0;
      std::memcpy(&s, p + c * 2, 2);
      return static_cast<float>(s) / 65535.0f;
    }
    return read_float(v, i, c);
  }

  // Reads anything but a byte as 16 bits, so the caller must allow just those two types.
  static std::uint32_t read_joint(const View& v, std::size_t i, std::size_t c) {
    const unsigned char* p = v.base + i * v.stride;
    if (v.component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return p[c];
    std::uint16_t s = 0;
    std::memcpy(&s, p + c * 2, 2);
    return s;
  }

  // Four joints a vertex, each of the skin, with weights made to sum to 1; a vertex no joint
  // weighs follows the first root joint.
  bool read_weights(const tinygltf::Mesh& gm, const tinygltf::Primitive& p, std::size_t n, ModelPart& part) {
    // Only the first set of four is read; joints in further sets have no effect on the vertex.
    auto j = p.attributes.find("JOINTS_0"), w = p.attributes.find("WEIGHTS_0");
    if (j == p.attributes.end() || w == p.attributes.end())
      return fail("mesh \"" + gm.name + "\" has a skin but a part without joints or weights");
    View joints, weights;
    if (!view(j->second, TINYGLTF_TYPE_VEC4, 4, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
              "joints", joints))
      return false;
    if (!view(w->second, TINYGLTF_TYPE_VEC4, 4,
              {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
              "weights", weights))
      return false;
    if (joints.count != n || weights.count != n)
      return fail("mesh \"" + gm.name + "\" has a different number of joints, weights and positions");
    part.skin.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      VertexSkin& vs = part.skin[i];
      float sum = 0;
      for (std::size_t c = 0; c < 4; ++c) {
        const float f = read_unit(weights, i, c);
        if (!std::isfinite(f) || f < 0) return fail("mesh \"" + gm.name + "\" has weights that are not numbers or below 0");
        const std::uint32_t k = read_joint(joints, i, c);
        // A joint number beside a weight of 0 is not checked, since the next line replaces it with
        // 0 instead of looking it up.
        if (f > 0 && k >= skin_to_joint_.size())
          return fail("mesh \"" + gm.name + "\" names joint " + std::to_string(k) + " of a skin of " +
                      std::to_string(skin_to_joint_.size()));
        // The file counts joints in the skin's order, the engine in the skeleton's. The number
        // fits one byte because read_skin has limited the joints.
        vs.joints[c] = f > 0 ? static_cast<std::uint8_t>(skin_to_joint_[k]) : 0;
        vs.weights[c] = f;
        sum += f;
      }
      // The sum is tested for infinity too, as four finite floats can add up past the largest one.
      if (sum <= 1e-6f || !std::isfinite(sum)) {
        vs = VertexSkin{};
      } else {
        // Weights of 0.5 each add up to 2 and become 0.25 each.
        for (float& f : vs.weights) f /= sum;
      }
    }
    return true;
  }

  // Gives every vertex the averaged normal of the triangles that share its index. Vertices at the
  // same place under different indices are not joined, so an edge split that way stays sharp.
  static void smooth_normals(ModelPart& part) {
    for (ModelVertex& v : part.vertices) v.normal = Vec3(0);
    // Written as `i + 2 <` so that an empty list ends the loop without a subtraction that could
    // wrap.
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      ModelVertex &a = part.vertices[part.indices[i]], &b = part.vertices[part.indices[i + 1]],
                  &c = part.vertices[part.indices[i + 2]];
      // Wound as the engine's own meshes: (b - a) × (c - a) points outwards.
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // The cross product is as long as twice the triangle's area, so large faces weigh more. A
      // triangle with a repeated corner gives zero and adds nothing.
      a.normal += face;
      b.normal += face;
      c.normal += face;
    }
    // A vertex no triangle uses, or whose faces cancel out, gets a normal pointing up.
    for (ModelVertex& v : part.vertices)
      v.normal = finite(v.normal) && glm::length(v.normal) > 1e-20f ? glm::normalize(v.normal) : Vec3(0, 1, 0);
  }

  bool read_material(int index, ModelPart& part) {
    // A part without a material keeps ModelPart's default colour and no texture.
    if (index < 0) return true;
    if (static_cast<std::size_t>(index) >= g_.materials.size())
      return fail("names material " + std::to_string(index) + ", which it does not have");
    const tinygltf::Material& m = g_.materials[static_cast<std::size_t>(index)];
    const auto& f = m.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) {
      float c[4];
      for (int i = 0; i < 4; ++i) {
        const double d = f[static_cast<std::size_t>(i)];
        // A factor that is not a number becomes 1, which leaves its channel unchanged; others are
        // clamped, so 1.5 becomes 1 and -0.2 becomes 0.
        c[i] = std::isfinite(d) ? static_cast<float>(std::clamp(d, 0.0, 1.0)) : 1.0f;
      }
      part.base_colour = {c[0], c[1], c[2], c[3]};
    }
    // Only blending counts as transparent; a material with a cut-out mask leaves this false.
    part.transparent = m.alphaMode == "BLEND";
    const int t = m.pbrMetallicRoughness.baseColorTexture.index;
    if (t >= 0) {
      if (static_cast<std::size_t>(t) >= g_.textures.size())
        return fail("material \"" + m.name + "\" names texture " + std::to_string(t) + ", which it does not have");
      // A glTF texture names an image rather than holding one. The textures were stored in image
      // order, so the image's index finds the entry, and parts with the same image share it.
      const int source = g_.textures[static_cast<std::size_t>(t)].source;
      if (source < 0 || static_cast<std::size_t>(source) >= g_.images.size())
        return fail("texture " + std::to_string(t) + " has no image");
      part.texture = (*textures_)[static_cast<std::size_t>(source)];
    }
    return true;
  }

  const tinygltf::Model& g_;
  const ModelLimits& limits_;
  std::string& why_;
  // By node index; true once place() has visited the node.
  std::vector<bool> placed_;
  // Points into the model being filled and is set only after read_skin has succeeded.
  const Skeleton* skeleton_ = nullptr;
  std::vector<int> joint_of_node_;  // each node's joint in the skeleton's order, or -1
  std::vector<int> skin_to_joint_;  // the skin's joint order to the skeleton's
  std::vector<Mat4> rest_;          // each joint's rest transform in the model
  const std::vector<std::shared_ptr<const ModelTexture>>* textures_ = nullptr;
  // Running totals for the whole model, held against the limits.
  std::size_t vertices_ = 0, indices_ = 0, parts_ = 0;
};

}  // namespace

// An empty name means the whole model in slot 0. The pointer goes into `meshes`, so it is valid
// only as long as the model lives and its list is unchanged.
const ModelMesh* Model::find(std::string_view name) const {
  if (meshes.empty()) return nullptr;
  if (name.empty()) return &meshes.front();
  // All node names are tried before any mesh name, so a node called "door" in slot 3 wins over a
  // mesh called "door" in slot 1. Within a pass the first match wins.
  for (std::size_t i = 1; i < meshes.size(); ++i)
    if (meshes[i].name == name) return &meshes[i];
  for (std::size_t i = 1; i < meshes.size(); ++i)
    if (meshes[i].mesh_name == name) return &meshes[i];
  return nullptr;
}

// Joins the names as in "door, frame", leaving out slot 0, which has no name of its own.
std::string Model::mesh_names() const {
  std::string s;
  for (std::size_t i = 1; i < meshes.size(); ++i) s += (s.empty() ? "" : ", ") + meshes[i].name;
  return s;
}

// Ignores case, so "idle" finds a clip named "Idle". Returns the first match, or -1.
int Model::find_clip(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) {
    // tolower is undefined for negative values other than EOF, hence the casts: a plain char may
    // be negative outside ASCII.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (same(clips[i].name, name)) return static_cast<int>(i);
  return -1;
}

std::string Model::clip_names() const {
  std::string s;
  for (const SkeletonClip& c : clips) s += (s.empty() ? "" : ", ") + c.name;
  return s.empty() ? "none" : s;
}

// Lists the joints in the skeleton's order, so a parent comes before its children.
std::string Model::bone_names() const {
  std::string s;
  for (const Skeleton::Joint& j : skeleton.joints) s += (s.empty() ? "" : ", ") + j.name;
  return s.empty() ? "none" : s;
}

std::unique_ptr<Model> load_model(std::string_view bytes, std::string& why, const ModelLimits& limits) {
  // Tested first, so nothing is parsed of a file that is too large.
  if (bytes.size() > limits.max_file_bytes) {
    why = std::to_string(bytes.size()) + " bytes, more than the limit of " + std::to_string(limits.max_file_bytes);
    return nullptr;
  }
  if (!check_container(bytes, limits, why)) return nullptr;
  tinygltf::Model g;
  tinygltf::TinyGLTF loader;
  // keep_encoded gets `g` as its user pointer, so this must be the same model that is loaded into
  // below.
  loader.SetImageLoader(&keep_encoded, &g);
  loader.SetFsCallbacks(no_files());
  std::string err, warn;
  // The cast loses nothing: check_container has matched the size with a 32-bit length. Warnings
  // are collected but not passed on.
  if (!loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size()), "", tinygltf::REQUIRE_VERSION)) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    why = err.empty() ? "it does not load" : err;
    return nullptr;
  }
  auto model = std::make_unique<Model>();
  // The Reader copies vertices, keys and pictures out of `g`, so the model stays valid when `g`
  // goes at the end of this function.
  Reader reader(g, limits, why);
  if (!reader.read(*model)) return nullptr;
  return model;
}

// Returns a model the cache owns, or nullptr with the reason in `why`; the caller must not delete
// it. The file is read on each call, but parsed only when its bytes have changed.
const Model* model_file(const std::filesystem::path& data_root, const std::string& file, std::string& why) {
  struct Entry {
    std::size_t hash = 0, size = 0;
    std::unique_ptr<Model> model;
    std::string why;
  };
  static std::mutex mutex;
  // Keyed by full path. An entry may hold a failure instead of a model.
  static std::map<std::string, std::unique_ptr<Entry>> cache;
  // A file that changed since is read again; a model handed out before stays alive.
  static std::vector<std::unique_ptr<Entry>> replaced;
  const auto rel = resolve_data_path(data_root, file, why);
  if (!rel) return nullptr;
  std::error_code ec;
  // The root is made canonical so that different spellings of it lead to the same cache entry.
  const std::filesystem::path path = std::filesystem::canonical(data_root, ec) / *rel;
  const ModelLimits limits;
  std::string bytes;
  if (ec || !read_regular_file(path, limits.max_file_bytes, bytes, why)) return nullptr;
  // Reading is cheap beside parsing and checking: the bytes tell whether the file is the same.
  const std::size_t hash = std::hash<std::string_view>{}(bytes);
  // Taken after the file is read, so slow disk access blocks no one. It is then held through the
  // parsing, so two threads asking for the same new file do not both load it.
  std::lock_guard lock(mutex);
  auto& slot = cache[path.string()];
  // The old entry is moved aside, not destroyed, because callers may still hold pointers to its
  // model. The exchange leaves the slot empty, which makes the next test load the file anew.
  if (slot && (slot->hash != hash || slot->size != bytes.size())) replaced.push_back(std::exchange(slot, nullptr));
  if (!slot) {
    slot = std::make_unique<Entry>();
    slot->hash = hash;
    slot->size = bytes.size();
    slot->model = load_model(bytes, slot->why, limits);
  }
  // A file that failed before gives its stored reason again without another parse, until its bytes
  // change.
  if (!slot->model) why = slot->why;
  return slot->model.get();
}

}  // namespace bw
