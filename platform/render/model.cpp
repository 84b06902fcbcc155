#include "platform/render/model.hpp"

#include <tiny_gltf.h>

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
constexpr float largest_coordinate = 1e6f;  // a kilometre is already absurd for one prop

std::uint32_t read_u32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The container around the JSON: a header that tells its true length, a JSON chunk, and at most
// a binary chunk, each inside the file; and JSON no deeper than the limit, checked before
// tinygltf's parser recurses into it.
bool check_container(std::string_view b, const ModelLimits& limits, std::string& why) {
  if (b.size() < 20 || read_u32(b, 0) != glb_magic) {
    why = "not a binary glTF (.glb) file";
    return false;
  }
  if (read_u32(b, 4) != 2) {
    why = "glTF version " + std::to_string(read_u32(b, 4)) + ", not 2";
    return false;
  }
  if (read_u32(b, 8) != b.size()) {
    why = "the header gives " + std::to_string(read_u32(b, 8)) + " bytes, the file has " + std::to_string(b.size()) +
          " (truncated?)";
    return false;
  }
  const std::size_t json_length = read_u32(b, 12);
  if (read_u32(b, 16) != json_chunk || json_length > b.size() - 20) {
    why = "the JSON chunk is missing or runs past the end of the file";
    return false;
  }
  std::size_t at = 20 + json_length;
  if (b.size() - at >= 8) {
    const std::size_t bin_length = read_u32(b, at);
    if (read_u32(b, at + 4) != bin_chunk || bin_length > b.size() - at - 8) {
      why = "the binary chunk is damaged or runs past the end of the file";
      return false;
    }
  }
  Json json;
  std::string pointer;
  if (!parse_json(b.substr(20, json_length), limits.max_json_depth, json, pointer, why)) {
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
  const auto* g = static_cast<const tinygltf::Model*>(user);
  if (image->bufferView >= 0) {
    const tinygltf::BufferView& v = g->bufferViews[static_cast<std::size_t>(image->bufferView)];
    const std::size_t have = g->buffers[static_cast<std::size_t>(v.buffer)].data.size();
    if (v.byteOffset > have || v.byteLength > have - v.byteOffset) {
      if (err != nullptr) *err += "an image's buffer view runs past its buffer";
      return false;
    }
  }
  if (size <= 0) {
    if (err != nullptr) *err += "an empty image";
    return false;
  }
  image->image.assign(bytes, bytes + size);
  image->width = image->height = 0;
  return true;
}

// A model comes whole in its file: no path it names is ever opened.
tinygltf::FsCallbacks no_files() {
  tinygltf::FsCallbacks fs{};
  // "There", so the read is tried and refused with the reason.
  fs.FileExists = [](const std::string&, void*) { return true; };
  fs.ExpandFilePath = [](const std::string& p, void*) { return p; };
  fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
    if (err != nullptr) *err += "refers to the file \"" + p + "\"; a model must hold all its data";
    return false;
  };
  fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
  fs.user_data = nullptr;
  return fs;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Reader {
 public:
  Reader(const tinygltf::Model& g, const ModelLimits& limits, std::string& why) : g_(g), limits_(limits), why_(why) {}

  bool read(Model& out) {
    if (!g_.asset.version.starts_with("2.")) return fail("glTF version " + g_.asset.version + ", not 2");
    for (const std::string& e : g_.extensionsRequired) return fail("needs the extension " + e + ", which is not read");
    if (g_.nodes.size() > limits_.max_nodes) return fail(std::to_string(g_.nodes.size()) + " nodes, more than the limit");
    if (g_.images.size() > limits_.max_textures) return fail(std::to_string(g_.images.size()) + " images, more than the limit");
    for (const tinygltf::Image& im : g_.images)
      out.textures.push_back(std::make_shared<const ModelTexture>(ModelTexture{im.image, im.mimeType}));
    textures_ = &out.textures;
    out.meshes.push_back({});
    for (int root : roots()) {
      if (!place(root, Mat4(1.0f), 0, out)) return false;
    }
    if (out.meshes.size() == 1) return fail("no node of its scene has a mesh");
    ModelMesh& whole = out.meshes.front();
    whole.low = Vec3(1e30f);
    whole.high = Vec3(-1e30f);
    for (std::size_t i = 1; i < out.meshes.size(); ++i) {
      const ModelMesh& m = out.meshes[i];
      whole.parts.insert(whole.parts.end(), m.parts.begin(), m.parts.end());
      whole.low = glm::min(whole.low, m.low);
      whole.high = glm::max(whole.high, m.high);
    }
    return true;
  }

 private:
  struct View {
    const unsigned char* base = nullptr;
    std::size_t stride = 0, count = 0;
    int component = 0;
  };

  bool fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // The default scene's roots; without scenes, every node no other node holds.
  std::vector<int> roots() {
    if (!g_.scenes.empty()) {
      const auto s = g_.defaultScene >= 0 && static_cast<std::size_t>(g_.defaultScene) < g_.scenes.size()
                         ? static_cast<std::size_t>(g_.defaultScene)
                         : 0;
      return g_.scenes[s].nodes;
    }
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
      for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    } else {
      Vec3 t(0), s(1);
      Quat r(1, 0, 0, 0);
      if (n.translation.size() == 3) t = Vec3(n.translation[0], n.translation[1], n.translation[2]);
      if (n.scale.size() == 3) s = Vec3(n.scale[0], n.scale[1], n.scale[2]);
      if (n.rotation.size() == 4)
        r = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                 static_cast<float>(n.rotation[2]));
      m = glm::translate(Mat4(1.0f), t) * glm::mat4_cast(glm::normalize(r)) * glm::scale(Mat4(1.0f), s);
    }
    for (int i = 0; i < 16; ++i)
      if (!std::isfinite(glm::value_ptr(m)[i]) || std::abs(glm::value_ptr(m)[i]) > largest_coordinate)
        return fail("node \"" + n.name + "\" has an absurd transform");
    return true;
  }

  bool place(int index, const Mat4& parent, int depth, Model& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= g_.nodes.size())
      return fail("names node " + std::to_string(index) + ", which it does not have");
    if (depth > limits_.max_node_depth) return fail("nodes nested deeper than " + std::to_string(limits_.max_node_depth));
    if (placed_.size() < g_.nodes.size()) placed_.resize(g_.nodes.size(), false);
    if (placed_[static_cast<std::size_t>(index)])
      return fail("node " + std::to_string(index) + " is placed twice (a loop, or two parents)");
    placed_[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& n = g_.nodes[static_cast<std::size_t>(index)];
    Mat4 local(1.0f);
    if (!local_matrix(n, local)) return false;
    const Mat4 world = parent * local;
    if (n.mesh >= 0) {
      if (static_cast<std::size_t>(n.mesh) >= g_.meshes.size())
        return fail("node \"" + n.name + "\" names mesh " + std::to_string(n.mesh) + ", which it does not have");
      if (out.meshes.size() > limits_.max_meshes) return fail("more placed meshes than the limit");
      const tinygltf::Mesh& gm = g_.meshes[static_cast<std::size_t>(n.mesh)];
      ModelMesh m;
      m.name = !n.name.empty() ? n.name : !gm.name.empty() ? gm.name : "mesh " + std::to_string(n.mesh);
      m.mesh_name = gm.name;
      if (!read_mesh(gm, world, m)) return false;
      out.meshes.push_back(std::move(m));
    }
    for (int c : n.children)
      if (!place(c, world, depth + 1, out)) return false;
    return true;
  }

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
    if (a.sparse.isSparse) return fail(name + " is sparse, which is not read");
    if (a.type != type || std::find(allowed.begin(), allowed.end(), a.componentType) == allowed.end())
      return fail(name + " has the wrong type");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= g_.bufferViews.size())
      return fail(name + " has no buffer view");
    const tinygltf::BufferView& v = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= g_.buffers.size()) return fail(name + "'s view has no buffer");
    const std::size_t have = g_.buffers[static_cast<std::size_t>(v.buffer)].data.size();
    if (v.byteOffset > have || v.byteLength > have - v.byteOffset) return fail(name + "'s view runs past its buffer");
    const std::size_t element = component_size(a.componentType) * components;
    const std::size_t stride = v.byteStride != 0 ? v.byteStride : element;
    if (stride < element) return fail(name + " has a stride smaller than its elements");
    if (a.count == 0) return fail(name + " is empty");
    if (a.count > limits_.max_indices) return fail(name + " counts " + std::to_string(a.count) + ", more than the limit");
    if (a.byteOffset > v.byteLength || element > v.byteLength - a.byteOffset ||
        (a.count - 1) > (v.byteLength - a.byteOffset - element) / stride)
      return fail(name + " runs past its buffer view");
    out.base = g_.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    out.stride = stride;
    out.count = a.count;
    out.component = a.componentType;
    return true;
  }

  static float read_float(const View& v, std::size_t i, std::size_t c) {
    float f = 0;
    std::memcpy(&f, v.base + i * v.stride + c * 4, 4);
    return f;
  }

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

  bool read_mesh(const tinygltf::Mesh& gm, const Mat4& world, ModelMesh& out) {
    // glTF is right-handed with the model's front towards +z; the engine is left-handed with z
    // forward: mirror x, which turns each triangle round unless the node mirrors it back.
    const Mat4 to_engine = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * world;
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(to_engine)));
    const bool flip = glm::determinant(glm::mat3(to_engine)) < 0;
    out.low = Vec3(1e30f);
    out.high = Vec3(-1e30f);
    for (const tinygltf::Primitive& p : gm.primitives) {
      if (++parts_ > limits_.max_parts) return fail("more mesh parts than the limit");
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
        if (!finite(v.position) || glm::length(v.position) > largest_coordinate)
          return fail("mesh \"" + gm.name + "\" is placed absurdly far");
        out.low = glm::min(out.low, v.position);
        out.high = glm::max(out.high, v.position);
        if (has_normals) {
          const Vec3 nl(read_float(normals, i, 0), read_float(normals, i, 1), read_float(normals, i, 2));
          const Vec3 nw = normal_matrix * nl;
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
          if (part.indices[i] >= n)
            return fail("mesh \"" + gm.name + "\" has index " + std::to_string(part.indices[i]) + " past its " +
                        std::to_string(n) + " vertices");
        }
      } else {
        indices_ += n;
        if (indices_ > limits_.max_indices) return fail("more indices than the limit");
        part.indices.resize(n);
        for (std::size_t i = 0; i < n; ++i) part.indices[i] = static_cast<std::uint32_t>(i);
      }
      if (part.indices.size() % 3 != 0) return fail("mesh \"" + gm.name + "\" has a part whose indices are not whole triangles");
      if (flip)
        for (std::size_t i = 0; i < part.indices.size(); i += 3) std::swap(part.indices[i + 1], part.indices[i + 2]);
      if (!has_normals) smooth_normals(part);
      if (!read_material(p.material, part)) return false;
      out.parts.push_back(std::move(part));
    }
    if (out.parts.empty()) return fail("mesh \"" + gm.name + "\" has no parts");
    return true;
  }

  static void smooth_normals(ModelPart& part) {
    for (ModelVertex& v : part.vertices) v.normal = Vec3(0);
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      ModelVertex &a = part.vertices[part.indices[i]], &b = part.vertices[part.indices[i + 1]],
                  &c = part.vertices[part.indices[i + 2]];
      // Wound as the engine's own meshes: (b - a) × (c - a) points outwards.
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      a.normal += face;
      b.normal += face;
      c.normal += face;
    }
    for (ModelVertex& v : part.vertices)
      v.normal = finite(v.normal) && glm::length(v.normal) > 1e-20f ? glm::normalize(v.normal) : Vec3(0, 1, 0);
  }

  bool read_material(int index, ModelPart& part) {
    if (index < 0) return true;
    if (static_cast<std::size_t>(index) >= g_.materials.size())
      return fail("names material " + std::to_string(index) + ", which it does not have");
    const tinygltf::Material& m = g_.materials[static_cast<std::size_t>(index)];
    const auto& f = m.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) {
      float c[4];
      for (int i = 0; i < 4; ++i) {
        const double d = f[static_cast<std::size_t>(i)];
        c[i] = std::isfinite(d) ? static_cast<float>(std::clamp(d, 0.0, 1.0)) : 1.0f;
      }
      part.base_colour = {c[0], c[1], c[2], c[3]};
    }
    part.transparent = m.alphaMode == "BLEND";
    const int t = m.pbrMetallicRoughness.baseColorTexture.index;
    if (t >= 0) {
      if (static_cast<std::size_t>(t) >= g_.textures.size())
        return fail("material \"" + m.name + "\" names texture " + std::to_string(t) + ", which it does not have");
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
  std::vector<bool> placed_;
  const std::vector<std::shared_ptr<const ModelTexture>>* textures_ = nullptr;
  std::size_t vertices_ = 0, indices_ = 0, parts_ = 0;
};

}  // namespace

const ModelMesh* Model::find(std::string_view name) const {
  if (meshes.empty()) return nullptr;
  if (name.empty()) return &meshes.front();
  for (std::size_t i = 1; i < meshes.size(); ++i)
    if (meshes[i].name == name) return &meshes[i];
  for (std::size_t i = 1; i < meshes.size(); ++i)
    if (meshes[i].mesh_name == name) return &meshes[i];
  return nullptr;
}

std::string Model::mesh_names() const {
  std::string s;
  for (std::size_t i = 1; i < meshes.size(); ++i) s += (s.empty() ? "" : ", ") + meshes[i].name;
  return s;
}

std::unique_ptr<Model> load_model(std::string_view bytes, std::string& why, const ModelLimits& limits) {
  if (bytes.size() > limits.max_file_bytes) {
    why = std::to_string(bytes.size()) + " bytes, more than the limit of " + std::to_string(limits.max_file_bytes);
    return nullptr;
  }
  if (!check_container(bytes, limits, why)) return nullptr;
  tinygltf::Model g;
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&keep_encoded, &g);
  loader.SetFsCallbacks(no_files());
  std::string err, warn;
  if (!loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size()), "", tinygltf::REQUIRE_VERSION)) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    why = err.empty() ? "it does not load" : err;
    return nullptr;
  }
  auto model = std::make_unique<Model>();
  Reader reader(g, limits, why);
  if (!reader.read(*model)) return nullptr;
  return model;
}

const Model* model_file(const std::filesystem::path& data_root, const std::string& file, std::string& why) {
  struct Entry {
    std::size_t hash = 0, size = 0;
    std::unique_ptr<Model> model;
    std::string why;
  };
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Entry>> cache;
  // A file that changed since is read again; a model handed out before stays alive.
  static std::vector<std::unique_ptr<Entry>> replaced;
  const auto rel = resolve_data_path(data_root, file, why);
  if (!rel) return nullptr;
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::canonical(data_root, ec) / *rel;
  const ModelLimits limits;
  std::string bytes;
  if (ec || !read_regular_file(path, limits.max_file_bytes, bytes, why)) return nullptr;
  // Reading is cheap beside parsing and checking: the bytes tell whether the file is the same.
  const std::size_t hash = std::hash<std::string_view>{}(bytes);
  std::lock_guard lock(mutex);
  auto& slot = cache[path.string()];
  if (slot && (slot->hash != hash || slot->size != bytes.size())) replaced.push_back(std::exchange(slot, nullptr));
  if (!slot) {
    slot = std::make_unique<Entry>();
    slot->hash = hash;
    slot->size = bytes.size();
    slot->model = load_model(bytes, slot->why, limits);
  }
  if (!slot->model) why = slot->why;
  return slot->model.get();
}

}  // namespace bw
