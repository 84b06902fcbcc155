#pragma once
#include <map>
#include <string>
#include <string_view>

namespace bw {

// Where each texture comes from: a generator the renderer runs (a checker, a gradient, a
// solid colour) or an image file under the data folder. Headless runs keep the names only.
class TextureLibrary {
 public:
  struct Source {
    enum class Kind { generator, file };
    Kind kind = Kind::generator;
    std::string value;  // generator recipe or path relative to the data folder
  };

  void add_generated(std::string name, std::string generator);
  void add_file(std::string name, std::string relative_path);
  const Source* find(std::string_view name) const;
  std::size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, Source, std::less<>> textures_;
};

}  // namespace bw
