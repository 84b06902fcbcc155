/*
 * Paints one car model in the colour stored for its car id. Enabling reads the stored index, and a
 * pick stores a new one; both then go through the same apply step, so the model shows what the
 * preferences hold.
 */
#include "game/customisation/CarPaint.hpp"

#include "game/customisation/screen_helpers.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

// The default of -1 stands for no colour picked yet: apply ignores it and the model keeps its
// built-in colours.
void CarPaint::on_enable() { apply(customisation::prefs(*this).get_int(Keys::car_paint(carId), -1)); }

// The index is checked before it is stored, so a bad pick leaves both the preference and the paint
// as they were.
void CarPaint::Pick(int color) {
  kit::click();
  if (color < 0 || color >= static_cast<int>(colors.size())) {
    bw::log_warning(object()->path(), ": Pick(", color, "): no such colour");
    return;
  }
  customisation::prefs(*this).set_int(Keys::car_paint(carId), color);
  apply(color);
}

void CarPaint::apply(int color) {
  // Anything else keeps the colours the model was built with.
  if (color < 0 || color >= static_cast<int>(colors.size())) return;
  // Parts whose renderer is gone are skipped and the rest are still painted.
  for (const auto& r : paint) {
    if (bw::MeshRenderer* m = r.get()) {
      m->use_color = true;
      m->color = colors[color];
    }
  }
}

void CarPaint::describe(bw::TypeBuilder<CarPaint>& t) {
  t.field<&CarPaint::carId>("carId", "the garage's id of this car")
      .field<&CarPaint::colors>("colors", "the colours its picker offers")
      .field<&CarPaint::paint>("paint", "the renderers that take the colour")
      .handler<&CarPaint::Pick>("Pick");
}

BW_REGISTER_TYPE(CarPaint);

}  // namespace brightwood
