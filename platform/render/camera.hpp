#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

class World;

enum class CameraClear { skybox, solid_color };

}  // namespace bw

BW_ENUM_NAMES(bw::CameraClear, "skybox", "solid_color");

namespace bw {

// A view into the world from its object, looking along the object's forward (+z).
class Camera final : public Behaviour {
 public:
  TrackedSlot tracked;          // its place in the facility's list
  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  float depth = 0.0f;  // priority: the highest enabled camera is the one shown
  CameraClear clear = CameraClear::skybox;
  Color clear_color{0.19f, 0.30f, 0.47f, 1.0f};
  // x, y, width, height as shares of the screen from its lower-left corner. A camera whose
  // viewport is smaller than the screen is drawn as an inset over the main view.
  Vec4 viewport{0, 0, 1, 1};
  // Frames a second at most while this camera is shown and the player has given no input for a
  // few seconds (0: no limit): a backdrop that only drifts then costs little on an idle desktop.
  float idle_frame_rate = 0.0f;

  bool is_inset() const { return viewport != Vec4(0, 0, 1, 1); }

  // How far the near plane's corners lie from the eye in a picture `aspect` times as wide as
  // high: a camera kept this far from every surface never shows one cut open. The default
  // covers windows up to twice as wide as high.
  float near_plane_reach(float aspect = 2.0f) const;

  // Later enabling wins among cameras of equal depth, so switching a cutscene camera on shows it.
  std::uint64_t enable_order() const { return enable_order_; }

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<Camera>& t);

 private:
  std::uint64_t enable_order_ = 0;
};

// The camera shown: the enabled full-screen camera on an active object with the highest depth,
// the most recently enabled among equals; nullptr when there is none.
Camera* active_camera(const World& world);
// The enabled inset cameras, in drawing order (lowest depth first, then as they were enabled).
std::vector<Camera*> inset_cameras(const World& world);

}  // namespace bw
