/*
 * Keeps an image's fill share within 0 to 1 and can size its element to the picture it shows.
 * Sizing looks up the active sprite, so an override sprite takes precedence, in the world's sprite
 * catalogue and writes the result to the RectTransform.
 */
#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_catalog.hpp"

namespace bw {
namespace {

// NaN and negatives become 0.
float clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

}  // namespace

// Clamped on reading too, because the type description binds fill_amount_ directly and a value set
// that way does not pass through set_fill_amount.
float Image::fill_amount() const { return clamp01(fill_amount_); }

void Image::set_fill_amount(float amount) { fill_amount_ = clamp01(amount); }

void Image::set_native_size() {
  RectTransform* rt = rect_transform();
  if (rt == nullptr) {
    log_warning("set_native_size on '", object()->path(), "': it has no RectTransform to resize");
    return;
  }
  const SpriteCatalog* catalog = world() != nullptr ? world()->facility<SpriteCatalog>() : nullptr;
  // Without a world or a catalogue the element still gets a size, the catalogue's default one.
  const Vec2 size = catalog != nullptr ? catalog->size(active_sprite()) : SpriteCatalog::default_size;
  // With both anchors at one point the parent's size no longer stretches the element, so
  // size_delta alone is its full size. Setting size_delta while the anchors were apart would add
  // the picture's size to the stretched span.
  rt->anchor_max = rt->anchor_min;
  rt->size_delta = size;
}

void Image::describe(TypeBuilder<Image>& t) {
  describe_graphic(t);
  t.field<&Image::sprite>("sprite", "picture name in the sprite catalogue")
      .field<&Image::override_sprite>("override_sprite", "picture shown instead of sprite while set")
      .field<&Image::fill_method>("fill_method", "how a partial fill_amount cuts the picture")
      .field<&Image::fill_amount_>("fill_amount", "shown share of the picture, 0 to 1")
      .handler<&Image::set_fill_amount>("set_fill_amount")
      .handler<&Image::set_sprite>("set_sprite")
      .handler<&Image::set_native_size>("set_native_size");
}

}  // namespace bw
