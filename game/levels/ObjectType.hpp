#pragma once
#include "game/levels/Task_Type.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Marks an object that counts for a destruction task; the collision handler counts it once.
class ObjectType : public bw::Behaviour {
 public:
  bool isTriggered = false;
  Task_Type task_Type = Task_Type::Break_Boxes;
  int Reward = 0;  // coins for hitting it

  static void describe(bw::TypeBuilder<ObjectType>& t);
};

}  // namespace brightwood
