#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Shows the plants the character holds.
class PlantsinHand : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Plants;

  void start() override;
  static void describe(bw::TypeBuilder<PlantsinHand>& t);
};

}  // namespace brightwood
