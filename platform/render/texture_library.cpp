/*
 * Records by name whether a texture is generated or read from a file, without loading or drawing
 * anything.
 */
#include "platform/render/texture_library.hpp"

namespace bw {

void TextureLibrary::add_generated(std::string name, std::string generator) {
  // Replaces an earlier entry of that name, even one added as a file.
  textures_[std::move(name)] = Source{Source::Kind::generator, std::move(generator)};
}

void TextureLibrary::add_file(std::string name, std::string relative_path) {
  textures_[std::move(name)] = Source{Source::Kind::file, std::move(relative_path)};
}

const TextureLibrary::Source* TextureLibrary::find(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace bw
