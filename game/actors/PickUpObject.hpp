#pragma once

namespace bw {
class Animator;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// On the walking character: action zones play their household animation, and the grab button
// picks up one object that then rides at the hand point.
class PickUpObject : public bw::Behaviour {
 public:
  bw::Ref<bw::Animator> anim;
  bw::Ref<bw::Object> pickUpPoint;
  bw::Ref<bw::Object> pickUpObject;
  bool pickUpCheck = false;

  void start() override;
  void update() override;
  void on_trigger_enter(const bw::Contact& c) override;
  void PickUpObjects();
  static void describe(bw::TypeBuilder<PickUpObject>& t);

 private:
  bw::Sequence setServe(double seconds, bool value);
  bw::Sequence carryLater();
  void trigger(const char* name) const;
  void set_bool(const char* name, bool value) const;
};

}  // namespace brightwood
