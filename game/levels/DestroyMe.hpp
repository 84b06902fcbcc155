#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Destroys its own object `duration` seconds after each activation.
class DestroyMe : public bw::Behaviour {
 public:
  float duration = 0.2f;  // seconds
  void on_enable() override;

  static void describe(bw::TypeBuilder<DestroyMe>& t);

 private:
  bw::Sequence destroy_later();
};

}  // namespace brightwood
