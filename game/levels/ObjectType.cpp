/*
 * Publishes the marker's counted flag, task kind and coin reward as named fields and registers the
 * type; the marker is plain data and runs no logic here.
 */
#include "game/levels/ObjectType.hpp"

#include "game/levels/level_fields.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void ObjectType::describe(bw::TypeBuilder<ObjectType>& t) {
  t.field<&ObjectType::isTriggered>("isTriggered", "already counted");
  t.field<&ObjectType::task_Type>("task_Type", "the task the object counts for");
  t.field<&ObjectType::Reward>("Reward", "coins granted when it is hit");
}

BW_REGISTER_TYPE(ObjectType);

}  // namespace brightwood
