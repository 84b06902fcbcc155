/*
 * Registers cameras while they are enabled and chooses which are shown: one full-screen camera for
 * the main view and a sorted list of insets. Both choices take their candidates from the
 * RenderRegistry, or search the world when it has none. Each enabling stamps a camera with a
 * rising number that settles ties in depth.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/render_registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

float Camera::near_plane_reach(float aspect) const {
  // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
  const float t = std::tan(glm::radians(std::clamp(field_of_view, 1.0f, 179.0f)) * 0.5f);
  // A corner lies near_clip ahead, near_clip * t up and near_clip * t * aspect sideways. With 60
  // degrees, 0.3 and aspect 2, t * t is 1/3, so the reach is 0.3 * sqrt(1 + 5/3), about 0.49.
  return near_clip * std::sqrt(1.0f + t * t * (1.0f + aspect * aspect));
}

void Camera::on_enable() {
  static std::uint64_t order = 0;
  enable_order_ = ++order;
  if (auto* r = world()->facility<RenderRegistry>()) r->add(this);
}

void Camera::on_disable() {
  if (auto* r = world()->facility<RenderRegistry>()) r->remove(this);
}

Camera* active_camera(const World& world) {
  const RenderRegistry* reg = world.facility<RenderRegistry>();
  const std::vector<Camera*> all = reg != nullptr ? reg->cameras() : world.find_behaviours<Camera>();
  Camera* best = nullptr;
  for (Camera* c : all) {
    if (!c->active_and_enabled() || c->is_inset()) continue;
    if (best == nullptr || c->depth > best->depth || (c->depth == best->depth && c->enable_order() > best->enable_order()))
      best = c;
  }
  return best;
}

std::vector<Camera*> inset_cameras(const World& world) {
  const RenderRegistry* reg = world.facility<RenderRegistry>();
  const std::vector<Camera*> all = reg != nullptr ? reg->cameras() : world.find_behaviours<Camera>();
  std::vector<Camera*> out;
  for (Camera* c : all)
    if (c->active_and_enabled() && c->is_inset() && c->viewport.z > 0 && c->viewport.w > 0) out.push_back(c);
  // Enable numbers differ between cameras that were enabled, so equal depths still give a fixed
  // order although std::sort is not stable.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->enable_order() < b->enable_order();
  });
  return out;
}

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field<&Camera::field_of_view>("field_of_view", "vertical view angle in degrees")
      .field<&Camera::near_clip>("near_clip", "nearest distance drawn")
      .field<&Camera::far_clip>("far_clip", "farthest distance drawn")
      .field<&Camera::depth>("depth", "priority; the highest enabled camera is shown")
      .field<&Camera::clear>("clear", "background: the sky material or clear_color")
      .field<&Camera::clear_color>("clear_color", "background colour with clear \"solid_color\"")
      .field<&Camera::idle_frame_rate>("idle_frame_rate",
                                       "frames a second at most while shown and the player gives no input (0: no limit)")
      .field<&Camera::viewport>("viewport",
                                "x, y, width, height as shares of the screen from its lower-left corner; smaller "
                                "than the screen: an inset over the main view");
}

}  // namespace bw
