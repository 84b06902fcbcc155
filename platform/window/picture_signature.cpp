/*
 * Folds draw lists and frame settings into one running 64-bit hash. Both overloads feed their
 * fields through add_value to the byte loop, which continues from h_, so the order of fields and
 * calls changes the result.
 */
#include "platform/window/picture_signature.hpp"

#include <cstring>

namespace bw {

// Eight bytes a step: a frame's lists are a few hundred kilobytes at most.
void PictureSignature::add(const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = h_;
  for (; bytes >= 8; bytes -= 8, p += 8) {
    std::uint64_t w = 0;
    // Copied because p may not be aligned for a 64-bit read.
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 1099511628211ull;
    // Multiplying carries differences only upwards; this brings high bits back down.
    h ^= h >> 29;
  }
  // The last 0 to 7 bytes: 20 bytes make two steps above and four here.
  for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 1099511628211ull;
  h_ = h;
}

void PictureSignature::add(const DrawList& list) {
  add_value(list.items.size());
  for (const DrawItem& d : list.items) {
    add_value(d.model);
    add_value(d.colour);
    add_value(d.uv);
    // Mesh 3, transparent and casting a shadow, packs to 0x30500.
    const std::uint32_t flags = (static_cast<std::uint32_t>(d.mesh) << 16) | (d.transparent ? 0x100u : 0u) |
                                (d.unlit ? 0x200u : 0u) | (d.casts_shadow ? 0x400u : 0u);
    add_value(d.texture);
    add_value(flags);
  }
}

void PictureSignature::add(const FrameSettings& f) {
  add_value(f.view);
  add_value(f.projection);
  add_value(f.camera_position);
  add_value(f.camera_forward);
  add_value(f.near_plane);
  add_value(f.far_plane);
  add_value(f.light_direction);
  add_value(f.light_colour);
  add_value(f.light_intensity);
  add_value(f.ambient);
  add_value(f.fog.colour);
  add_value(f.fog.start);
  add_value(f.fog.end);
  add_value(f.fog.density);
  add_value(f.sky.top);
  add_value(f.sky.horizon);
  add_value(f.sky.ground);
  add_value(f.sky.texture);
  add_value(f.sky.tint);
  add_value(f.clear_colour);
  const std::uint32_t flags = (f.fog.enabled ? 1u : 0u) | (f.draw_sky ? 2u : 0u);
  add_value(flags);
}

}  // namespace bw
