#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/registry.hpp"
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
//
// Hostile data fails the load rather than the game: every path stays inside the data folder
// (symlinks resolved), only regular files of bounded size are read, nesting and the number of
// objects a scene expands to are capped, and every JSON error names the file and pointer.
struct SceneLimits {
  int max_depth = 256;                      // JSON nesting, and objects/includes/templates nested
  std::size_t max_file_bytes = 8u << 20;    // one file
  std::size_t max_total_bytes = 64u << 20;  // all files one load reads
  std::size_t max_objects = 200000;         // objects one scene expands to, templates included
  std::size_t max_errors = 1000;            // reported; the rest are counted
};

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

  explicit SceneFileLoader(std::filesystem::path data_root, SceneLimits limits = {})
      : root_(std::move(data_root)), limits_(limits) {}
  // `file` is relative to the data root. `world` (optional) resolves "/paths" of kept objects.
  Result load(const std::string& file, const World* world = nullptr) const;
  // As load(), and builds every template the scene can see, used or not, so each is checked.
  Result check(const std::string& file) const;
  const std::filesystem::path& data_root() const { return root_; }
  const SceneLimits& limits() const { return limits_; }

 private:
  std::filesystem::path root_;
  SceneLimits limits_;
};

// `file` (relative to `data_root`, never absolute) as a path relative to the data folder with
// symlinks resolved; nothing with `why` set when it is missing or lies outside the folder.
std::optional<std::string> resolve_data_path(const std::filesystem::path& data_root, const std::string& file, std::string& why);
// Reads a regular file of at most `max_bytes` (never a FIFO, device or folder), or says why not.
bool read_regular_file(const std::filesystem::path& path, std::size_t max_bytes, std::string& out, std::string& why);
// Parses JSON no deeper than `max_depth`; on failure `pointer` and `why` say where and what.
bool parse_json(std::string_view text, int max_depth, Json& out, std::string& pointer, std::string& why);

// Loads `file` into the world: on success the objects join the scene and activate as one batch.
std::vector<LoadContext::Error> load_scene_file(World& world, const std::filesystem::path& data_root, const std::string& file);

// The build list: scene index -> file ("scenes/build.json": {"scenes": ["scenes/splash.json", ...]}).
class BuildList {
 public:
  // Every entry must be a scene file inside the data folder, and there must be at least one.
  static BuildList load(const std::filesystem::path& data_root, std::vector<LoadContext::Error>& errors);
  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::string* file(int index) const;

 private:
  std::vector<std::string> scenes_;
};

}  // namespace bw
