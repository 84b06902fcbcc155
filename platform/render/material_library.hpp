#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace bw {

// A shared surface look. Renderers name their material; every renderer naming it sees this one
// instance, so swapping its texture at run time changes all of them (the father's dress).
struct Material {
  std::string name;
  Color color;
  std::string main_texture;  // name in the TextureLibrary; empty: plain colour
  Vec2 main_texture_offset{0, 0};
  Vec2 main_texture_scale{1, 1};
  std::string shader = "standard";

  void set_main_texture(std::string texture) { main_texture = std::move(texture); }
};

// The materials of the run by name. Materials outlive scene loads, as assets do.
class MaterialLibrary {
 public:
  Material* find(std::string_view name);
  const Material* find(std::string_view name) const;
  // The material of that name, made plain white if nobody defined it yet.
  Material& get(std::string_view name);
  // Defines a material unless one of that name exists; returns the one in the library.
  Material& define(Material m);
  std::size_t size() const { return materials_.size(); }

 private:
  // Held by pointer so references stay valid as materials are added.
  std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
};

}  // namespace bw
