#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/world.hpp"

namespace bw {

class AudioLibrary;
class MaterialLibrary;
class SpriteCatalog;
class TextureLibrary;

// The pictures and sounds the game is given, all generated: interface sprites, material
// textures and the clip catalogue. Only names, sizes and generator recipes live here, so a
// headless run can register the same names without drawing anything.
struct SpriteRecipe {
  std::string name;
  Vec2 size;
  std::string generator;
  float border = 0;  // pixels of the picture kept unstretched at each edge (nine-slice)
};
struct TextureRecipe {
  std::string name;
  std::string generator;
};

// A material the templates (data/templates/models.json) and scenes can name.
struct MaterialRecipe {
  std::string name;
  Color color;
  std::string texture;
  Vec2 scale{1, 1};
  std::string shader = "standard";
};

const std::vector<SpriteRecipe>& generated_sprites();
const std::vector<MaterialRecipe>& generated_materials();
const std::vector<TextureRecipe>& generated_textures();
// The interface icons, drawn by the window as sprites "icon_<name>".
const std::vector<std::string_view>& icon_names();
const SpriteRecipe* find_generated_sprite(std::string_view name);

// Puts every generated sprite, texture and material (names, sizes) into the libraries; names
// already there (from scene data) are left alone. Clips are the audio models' own.
void register_generated_assets(World& world);

}  // namespace bw
