/*
 * Looks sprites up in an ordered map by name; adding a name again replaces its entry, and size()
 * falls back to default_size for unknown names.
 */
#include "platform/ui/sprite_catalog.hpp"

namespace bw {

void SpriteCatalog::add(std::string name, Vec2 pixel_size, std::string texture) {
  sprites_[std::move(name)] = Sprite{pixel_size, std::move(texture)};
}

const SpriteCatalog::Sprite* SpriteCatalog::find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

Vec2 SpriteCatalog::size(std::string_view name) const {
  const Sprite* s = find(name);
  return s != nullptr ? s->size : default_size;
}

}  // namespace bw
