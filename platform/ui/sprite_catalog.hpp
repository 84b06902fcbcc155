#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace bw {

// The UI pictures by name: their pixel size and the texture that holds them. Filled at start-up
// by whoever makes the pictures; the renderer resolves the textures.
class SpriteCatalog {
 public:
  struct Sprite {
    Vec2 size{100, 100};
    std::string texture;  // empty: a texture of the sprite's own name
  };
  static constexpr Vec2 default_size{100, 100};

  void add(std::string name, Vec2 pixel_size, std::string texture = {});
  const Sprite* find(std::string_view name) const;
  // The pixel size; default_size for a name nobody added.
  Vec2 size(std::string_view name) const;

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace bw
