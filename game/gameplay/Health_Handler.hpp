#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Image;
}

namespace brightwood {

// Health of the character that obstacles can hurt. Each "Hurdle" costs 5; at zero or below the
// game freezes behind the revive offer.
class Health_Handler : public bw::Behaviour {
 public:
  static inline bw::Ref<Health_Handler> instance;

  int Health = 100;
  bw::Ref<bw::Image> Health_filler;

  void awake() override;
  void on_collision_enter(const bw::Contact& other) override;
  // Hurdles are often trigger volumes; they hurt the same way.
  void on_trigger_enter(const bw::Contact& other) override;

  void set_bar(float fill);

  static void describe(bw::TypeBuilder<Health_Handler>& t);

 private:
  void hit(const bw::Contact& other);
};

}  // namespace brightwood
