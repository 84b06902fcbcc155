/*
 * Registers the path, car and third-person components under their scene names;
 * register_physics_types() calls it last, behind its own check for repeated calls.
 */
#include "platform/movers/register.hpp"

#include "platform/movers/car_controller.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/movers/third_person.hpp"

namespace bw {

// Makes no duplicate check of its own.
void register_mover_types(TypeRegistry& r) {
  r.add<SplineMover>("SplineMover");
  r.add<WheelSpinner>("WheelSpinner");
  r.add<CarController>("CarController");
  r.add<ThirdPersonCharacter>("ThirdPersonCharacter");
  r.add<ThirdPersonCamera>("ThirdPersonCamera");
  r.add<ActionSpot>("ActionSpot");
}

}  // namespace bw
