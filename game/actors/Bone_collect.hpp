#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A bone that vanishes a second after the player reaches it.
class Bone_collect : public bw::Behaviour {
 public:
  void on_trigger_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<Bone_collect>& t);

 private:
  bw::Sequence vanish();
};

}  // namespace brightwood
