#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/load_context.hpp"
#include "platform/scene/world.hpp"

namespace bw {

// Scene files are JSON:
//   {"templates": {"Coin": {object}}, "template_files": ["templates/props.json"], "objects": [object, ...]}
// An object: {"name", "id", "tag", "layer", "active", "keep", "transform": {"position", "rotation"
// (Euler degrees), "scale"}, "components": [{"type": "Button", "enabled": true, <fields>}],
// "children": [...]}; or {"include": "levels/x.json"} to insert another file's objects here; or
// {"template": "Coin", <name/tag/layer/active/transform/children>, "overrides": {"Type" or
// "child/path:Type": {<fields>}}}. References: "#id", "/absolute/path", "./child" or "../sibling",
// "@Template". Ids are unique in a scene, except inside template instances, which have their own.
class SceneFileLoader {
 public:
  struct Result {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::unique_ptr<Object>> templates;
    std::vector<Object*> keep;
    std::vector<LoadContext::Error> errors;
    std::vector<std::string> files;  // every file read, relative to the data root
    bool ok() const { return errors.empty(); }
  };

  explicit SceneFileLoader(std::filesystem::path data_root) : root_(std::move(data_root)) {}
  // `file` is relative to the data root. `world` (optional) resolves "/paths" of kept objects.
  Result load(const std::string& file, const World* world = nullptr) const;
  // As load(), and builds every template the scene can see, used or not, so each is checked.
  Result check(const std::string& file) const;
  const std::filesystem::path& data_root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Loads `file` into the world: on success the objects join the scene and activate as one batch.
std::vector<LoadContext::Error> load_scene_file(World& world, const std::filesystem::path& data_root, const std::string& file);

// The build list: scene index -> file ("scenes/build.json": {"scenes": ["scenes/splash.json", ...]}).
class BuildList {
 public:
  static BuildList load(const std::filesystem::path& data_root, std::vector<LoadContext::Error>& errors);
  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::string* file(int index) const;

 private:
  std::vector<std::string> scenes_;
};

}  // namespace bw
