/*
 * Resolves a texture name once and remembers the renderer's index: a library file is loaded from
 * under the data root, a library recipe is generated, and a name the library lacks is itself tried
 * as a recipe.
 */
#include "platform/window/texture_cache.hpp"

#include "platform/core/log.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/window/texture_source.hpp"

namespace bw {

std::uint32_t TextureCache::get(std::string_view name, const TextureLibrary* library) {
  if (name.empty()) return 0;
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  std::optional<Picture> image;
  std::string why;
  const TextureLibrary::Source* source = library != nullptr ? library->find(name) : nullptr;
  if (source != nullptr && source->kind == TextureLibrary::Source::Kind::file) {
    image = load_image(data_root_ / source->value, why);
  } else if (source != nullptr) {
    image = generate_texture(source->value, why, font_);
  } else {
    image = generate_texture(name, why, font_);
    if (!image) why = "no texture called \"" + std::string(name) + "\" (add it to the texture library, or name a generator)";
  }
  std::uint32_t index = 0;
  if (image)
    index = renderer_.add_texture(*image);
  else
    log_warning("texture ", name, ": ", why, "; drawing it plain white");
  // Failures are stored too, as index 0, so a bad name is tried once and a later library entry for
  // it goes unnoticed.
  made_.emplace(std::string(name), index);
  return index;
}

}  // namespace bw
