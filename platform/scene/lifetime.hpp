#pragma once
#include "platform/scene/registry.hpp"
#include "platform/scene/sequence.hpp"

namespace bw {

// Destroys its object a while after it starts: for copies that clean up after themselves
// (banners, one-off sounds). The wait is in game time unless `real_time`, so a banner shown just
// before a pause is still there after it while a sound copy ends with its sound. A copy switched
// off before its time is destroyed then: nothing would ever switch it on again.
class Lifetime final : public Behaviour {
 public:
  float seconds = 1.0f;
  bool real_time = false;

  void start() override;
  void on_disable() override;
  static void describe(TypeBuilder<Lifetime>& t);

 private:
  Sequence expire();
};

}  // namespace bw
