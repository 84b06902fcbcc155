#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Switches its own object (a one-shot effect) off 4 seconds after its first frame, once in its life.
class DisableParticle : public bw::Behaviour {
 public:
  void start() override;

  static void describe(bw::TypeBuilder<DisableParticle>& t);

 private:
  bw::Sequence off();
};

}  // namespace brightwood
