/*
 * Stores one Material per name and hands out pointers and references to it, so that its users
 * share changes.
 */
#include "platform/render/material_library.hpp"

namespace bw {

Material* MaterialLibrary::find(std::string_view name) {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

const Material* MaterialLibrary::find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

Material& MaterialLibrary::get(std::string_view name) {
  // Falls through to define() only for an unknown name, so get() never fails but may add an entry.
  if (Material* m = find(name)) return *m;
  Material m;
  m.name = std::string(name);
  return define(std::move(m));
}

Material& MaterialLibrary::define(Material m) {
  if (Material* existing = find(m.name)) return *existing;
  // The name is copied before m is moved from.
  auto key = m.name;
  auto& slot = materials_[key];
  slot = std::make_unique<Material>(std::move(m));
  return *slot;
}

}  // namespace bw
