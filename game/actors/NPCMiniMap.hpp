#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Keeps a minimap marker over a person, after every frame update.
class NPCMiniMap : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> npc_char;
  bool check = false;

  void start() override;
  void late_update() override;
  static void describe(bw::TypeBuilder<NPCMiniMap>& t);

 private:
  bw::Quat facing_{1, 0, 0, 0};
};

}  // namespace brightwood
