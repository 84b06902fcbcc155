/*
 * Holds the built-in tables of sprites, textures and materials and enters them into whichever
 * libraries the world has. The tables refer to each other by name: a material names its texture,
 * and each sprite is also entered as a texture under its own name, which carries its recipe. Each
 * table is built on first use and then stays unchanged for the rest of the run. Registering keeps
 * entries that are already present, so it can be repeated, and scene data loaded earlier wins.
 */
#include "platform/render/generated_assets.hpp"

#include "platform/audio/audio_library.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/ui/sprite_catalog.hpp"

namespace bw {

// The views point at string literals, so they stay valid for the whole run. Adding a name here
// also adds a sprite, because generated_sprites() walks this list.
const std::vector<std::string_view>& icon_names() {
  static const std::vector<std::string_view> names = {
      "play",  "pause", "home", "restart", "next", "settings", "sound", "music", "lock",  "star", "coin",  "close", "back",
      "check", "video", "paw",  "car",     "hat",  "glasses",  "shirt", "left",  "right", "up",   "heart", "cart",  "bark"};
  return names;
}

const std::vector<SpriteRecipe>& generated_sprites() {
  // The lambda runs once, on the first call, because the sprite list is part fixed and part
  // computed. Later calls return the same vector, so pointers into it stay good.
  static const std::vector<SpriteRecipe> all = [] {
    // The last number is the nine-slice border in pixels, and two borders must fit in the width:
    // ui_panel keeps 24 at each side of 128 and leaves 80 to stretch, while ui_pill keeps 62 and
    // leaves 4.
    std::vector<SpriteRecipe> s = {
        {"ui_panel", {128, 128}, "rounded 0.19", 24}, {"ui_button", {128, 128}, "button 0.22", 28},
        {"ui_pill", {128, 128}, "rounded 0.5", 62},   {"ui_square", {128, 128}, "solid white white", 0},
        {"ui_circle", {128, 128}, "circle", 0},       {"ui_ring", {128, 128}, "ring 0.08", 0},
        {"ui_knob", {128, 128}, "knob", 0},           {"ring", {128, 128}, "ring 0.08", 0},
        {"joystick", {256, 256}, "ring 0.06", 0},     {"joystick_knob", {128, 128}, "knob", 0},
        {"coin", {96, 96}, "icon coin", 0},
    };
    // "play" becomes the sprite "icon_play" of 96 by 96 with the recipe "icon play" and no border.
    for (std::string_view icon : icon_names())
      s.push_back({"icon_" + std::string(icon), {96, 96}, "icon " + std::string(icon), 0});
    return s;
  }();
  return all;
}

const std::vector<TextureRecipe>& generated_textures() {
  // Each recipe is a pattern word and two colours, followed for some by a number or, for signs, by
  // the text. That text may contain a space, as in PET SHOP, so it runs to the end of the string.
  // Recipes are stored here as plain strings and not checked, so a typing error does not show at
  // registration.
  static const std::vector<TextureRecipe> all = {
      {"grass", "noise #62a843 #4b8c34 8"},
      {"asphalt", "noise #55585c #46494d 16"},
      {"pavement", "grid #c9c4b8 #a8a298 8"},
      {"bricks", "bricks #b5533c #e6d6c4 4"},
      {"bricks_yellow", "bricks #d9b25a #f0e6d0 4"},
      {"plaster", "noise #efe6d6 #e2d6c0 4"},
      {"roof_tiles", "stripes #a8402e #7c2c20 8"},
      {"roof_slate", "stripes #5a6470 #46505a 8"},
      {"wood", "planks #a0703e #74502a 2"},
      {"water", "waves #2d74b8 #5eaee6 4"},
      {"sand", "noise #e6d29a #d4bc80 8"},
      {"tiles", "checks #f2f2f2 #c8ccd2 8"},
      {"leaves", "noise #3f8f3a #2f6e2c 6"},
      {"bark", "stripes #6e4b2e #5a3c24 6"},
      {"fur_brown", "noise #9a6a3c #86582e 6"},
      {"fur_white", "noise #f4f0e8 #e2dccf 6"},
      {"fur_black", "noise #3a3532 #2a2624 6"},
      {"fur_golden", "noise #e0b060 #c8964a 6"},
      {"fur_spots", "dots #f4f0e8 #3a3532 3"},
      {"awning_red", "stripes #e53935 #ffffff 6"},
      {"awning_blue", "stripes #1e88e5 #ffffff 6"},
      {"traffic_cone", "stripes #ff7043 #ffffff 4"},
      {"party_hat", "dots #ab47bc #fff176 3"},
      {"checks", "checks #ffffff #333333 8"},
      {"stripes", "stripes #ffffff #3366cc 8"},
      {"outfit_default", "noise #4a6a9c #40608e 6"},
      {"top_1", "stripes #ffffff #d23c3c 6"},
      {"top_2", "checks #3c8c5a #e8e8e8 6"},
      {"top_3", "dots #f2c230 #ffffff 4"},
      {"top_4", "stripes #6a3ca8 #f0e0ff 10"},
      {"bottom_1", "solid #2a3a60 #2a3a60"},
      {"bottom_2", "checks #6e4a2a #8a6440 8"},
      {"bottom_3", "stripes #303030 #505050 12"},
      {"bottom_4", "noise #4a6ea8 #3a5a90 12"},
      {"sky_city", "skyline #6fa8e8 #7a8494"},
      {"sky_mountains", "mountains #8cc4f0 #5a7a62"},
      {"sign_home", "sign #f6efe0 #7a3a1e HOME"},
      {"sign_market", "sign #2e7d32 #ffffff MARKET"},
      {"sign_hospital", "sign #ffffff #d32f2f HOSPITAL"},
      {"sign_petshop", "sign #f9a825 #3e2723 PET SHOP"},
      {"sign_park", "sign #33691e #ffffff PARK"},
      {"sign_garage", "sign #37474f #ffeb3b GARAGE"},
  };
  return all;
}

const std::vector<MaterialRecipe>& generated_materials() {
  static const std::vector<MaterialRecipe> all = [] {
    const Color white{1, 1, 1, 1};
    // Entries with a texture use white as their base colour, and those with an empty texture name
    // carry their own colour. Scale and shader fall back to {1, 1} and "standard" when left out.
    // Top and bottom are separate materials even where they share a texture, so changing the
    // texture of dad_top leaves dad_bottom as it is.
    std::vector<MaterialRecipe> m = {
        {"fur_brown", white, "fur_brown"},
        {"fur_spots", white, "fur_spots", {2, 2}},
        {"fur_black", white, "fur_black"},
        {"fur_golden", white, "fur_golden"},
        {"grass", white, "grass", {20, 20}},
        {"asphalt", white, "asphalt", {10, 10}},
        {"pavement", white, "pavement", {6, 6}},
        {"water", white, "water", {4, 4}},
        {"sand", white, "sand", {6, 6}},
        {"tiles", white, "tiles", {4, 4}},
        {"bricks", white, "bricks", {2, 2}},
        {"bricks_yellow", white, "bricks_yellow", {3, 2}},
        {"plaster", white, "plaster", {2, 2}},
        {"roof_tiles", white, "roof_tiles", {2, 2}},
        {"roof_slate", white, "roof_slate", {2, 2}},
        {"wood", white, "wood"},
        {"bark", white, "bark"},
        {"leaves", white, "leaves"},
        {"checks", white, "checks"},
        {"awning_red", white, "awning_red"},
        {"awning_blue", white, "awning_blue"},
        {"awning_white", {0.95f, 0.95f, 0.95f, 1}, ""},
        {"traffic_cone", white, "traffic_cone"},
        {"party_hat", white, "party_hat"},
        {"window_glass", {0.62f, 0.8f, 0.92f, 1}, ""},
        {"lamp_glow", {1, 0.95f, 0.7f, 1}, "", {1, 1}, "unlit"},
        {"dad_top", white, "outfit_default"},
        // One default outfit texture for top and bottom: the dress screen puts it back on both.
        {"dad_bottom", white, "outfit_default"},
        // The dress screen's preview dummy, dressed apart from the father.
        {"dummy_top", white, "outfit_default"},
        {"dummy_bottom", white, "outfit_default"},
        {"mum_top", {0.85f, 0.3f, 0.45f, 1}, ""},
        {"mum_bottom", {0.45f, 0.25f, 0.55f, 1}, ""},
        {"son_top", white, "top_1"},
        {"son_bottom", {0.25f, 0.35f, 0.55f, 1}, ""},
        {"guard_top", {0.2f, 0.25f, 0.35f, 1}, ""},
        {"guard_bottom", {0.12f, 0.12f, 0.15f, 1}, ""},
        {"sky_day", {0.38f, 0.6f, 0.92f, 1}, ""},
        {"sky_city", white, "sky_city"},
        {"sky_mountains", white, "sky_mountains"},
    };
    // For signs one name serves as both material and texture: "sign_home" shows the texture
    // "sign_home", once across and unlit. A new sign needs an entry in generated_textures() as
    // well as a place in this list.
    for (const char* sign : {"sign_home", "sign_market", "sign_hospital", "sign_petshop", "sign_park", "sign_garage"})
      m.push_back({sign, white, sign, {1, 1}, "unlit"});
    return m;
  }();
  return all;
}

// Looks through the list from the start and compares whole names, so an icon must be asked for as
// "icon_play", not "play". The pointer leads into the static list: the caller doesn't own it, and
// it is nullptr for an unknown name.
const SpriteRecipe* find_generated_sprite(std::string_view name) {
  for (const auto& s : generated_sprites())
    if (s.name == name) return &s;
  return nullptr;
}

void register_generated_assets(World& world) {
  auto* sprites = world.facility<SpriteCatalog>();
  auto* textures = world.facility<TextureLibrary>();
  // Each library is optional, and a missing one only skips its own part.
  if (textures != nullptr) {
    // The check with find() is needed because add_generated() overwrites an entry of the same
    // name.
    for (const auto& t : generated_textures())
      if (textures->find(t.name) == nullptr) textures->add_generated(t.name, t.generator);
    // Sprites come after the material textures, so if a name stood in both tables the texture
    // recipe would be kept.
    for (const auto& s : generated_sprites())
      if (textures->find(s.name) == nullptr) textures->add_generated(s.name, s.generator);
  }
  if (sprites != nullptr)
    for (const auto& s : generated_sprites())
      if (sprites->find(s.name) == nullptr) sprites->add(s.name, s.size);
  if (auto* materials = world.facility<MaterialLibrary>())
    for (const auto& m : generated_materials()) {
      // No find() is needed here, since define() itself keeps an existing material. A fresh
      // Material each round leaves the texture offset at its default of zero, as recipes have
      // none.
      Material mat;
      mat.name = m.name;
      mat.color = m.color;
      mat.main_texture = m.texture;
      mat.main_texture_scale = m.scale;
      mat.shader = m.shader;
      materials->define(std::move(mat));
    }
}

}  // namespace bw
