#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/window/scene_renderer.hpp"

namespace bw {

class Font;
class TextureLibrary;

// Texture names to the renderer's texture table, made on first use: from the TextureLibrary's
// generator or image file, or from the name itself when it reads as a generator recipe
// ("stripes #fff #36c 8"). A name nothing can make draws plain white, with one warning.
class TextureCache {
 public:
  TextureCache(SceneRenderer& renderer, std::filesystem::path data_root, Font* font)
      : renderer_(renderer), data_root_(std::move(data_root)), font_(font) {}

  // 0 (plain white) for an empty name.
  std::uint32_t get(std::string_view name, const TextureLibrary* library);
  std::size_t size() const { return made_.size(); }
  SceneRenderer& renderer() { return renderer_; }

 private:
  SceneRenderer& renderer_;
  std::filesystem::path data_root_;
  Font* font_;
  std::map<std::string, std::uint32_t, std::less<>> made_;
};

}  // namespace bw
