#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/skeleton.hpp"
#include "platform/core/math.hpp"

namespace bw {

struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// A texture still encoded (PNG or JPEG): only the window decodes it.
struct ModelTexture {
  std::vector<std::uint8_t> bytes;
  std::string mime;
};

// One material's triangles of a mesh, in the engine's axes (x right, y up, z forward),
// counter-clockwise seen from outside.
struct ModelPart {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
  Color base_colour{1, 1, 1, 1};
  std::shared_ptr<const ModelTexture> texture;  // its base-colour texture, if it has one
  bool transparent = false;
  // For a part the skeleton moves, one a vertex (the vertices are then in the bind pose, not
  // placed by their node); empty for a still part.
  std::vector<VertexSkin> skin;
};

// A mesh as placed by its node: the node's transform, and its parents', are in the vertices.
struct ModelMesh {
  std::string name;
  std::string mesh_name;  // the glTF mesh's own name
  std::vector<ModelPart> parts;
  Vec3 low{0}, high{0};  // corners of the vertices
  bool skinned = false;  // a part of it moves with the skeleton
};

struct Model {
  // Every node with a mesh, by node name (the mesh's name when the node has none); the first,
  // named "", is the whole model.
  std::vector<ModelMesh> meshes;
  std::vector<std::shared_ptr<const ModelTexture>> textures;
  // The skin's joints (none for a still model), and its animations. A mesh with a skin moves
  // with it; a mesh below a joint's node moves with that joint.
  Skeleton skeleton;
  std::vector<SkeletonClip> clips;

  // "" is the whole model; otherwise a node's name, then a mesh's name.
  const ModelMesh* find(std::string_view name) const;
  // The names a scene can give, for messages.
  std::string mesh_names() const;
  // A clip by name, in any case; -1 when there is none.
  int find_clip(std::string_view name) const;
  std::string clip_names() const;
  std::string bone_names() const;
};

// What a model file may hold: more is refused before anything is allocated for it.
struct ModelLimits {
  std::size_t max_file_bytes = 64u << 20;
  int max_json_depth = 64;
  std::size_t max_nodes = 4096;
  int max_node_depth = 32;
  std::size_t max_meshes = 1024;
  std::size_t max_parts = 4096;
  std::size_t max_vertices = 1u << 21;  // all meshes together, as placed
  std::size_t max_indices = 3u << 21;
  std::size_t max_textures = 64;
  std::size_t max_joints = max_skin_joints;
  std::size_t max_clips = 256;
  std::size_t max_keys = 1u << 20;  // every channel of every clip together
};

// A binary glTF 2.0 file (.glb) read with tinygltf and checked before use: triangles only, every
// accessor inside its buffer, every index inside its vertices, finite positions, no external
// files; one skin, its joints, weights and animations inside their arrays and finite. Nothing (with `why` set) for a file that is
// damaged, hostile or too big.
std::unique_ptr<Model> load_model(std::string_view bytes, std::string& why, const ModelLimits& limits = {});

// A model file in the data folder, loaded once for the process and kept: later calls for the
// same unchanged file give the same model. Nothing, with `why` set, when the file is missing,
// lies outside the folder or does not load.
const Model* model_file(const std::filesystem::path& data_root, const std::string& file, std::string& why);

}  // namespace bw
