#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Switches its own object (a one-shot effect) off 4 seconds after its first frame, once in its life.
class DisableParticle : public bw::Behaviour {
 public:
  void start() override;

 private:
  bw::Sequence off();

  static void describe(bw::TypeBuilder<DisableParticle>& t);
};

}  // namespace brightwood
