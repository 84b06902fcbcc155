#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Brings a person into the scene when its own object goes away.
class NPC_enabling : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> npc_char;

  void on_disable() override;
  static void describe(bw::TypeBuilder<NPC_enabling>& t);
};

}  // namespace brightwood
