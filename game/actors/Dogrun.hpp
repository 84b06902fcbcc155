#pragma once

namespace bw {
class Image;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A zone by a stray dog: the player dog's barks fill the frighten bar, and a full bar sends the
// stray running and completes the level.
class Dogrun : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> StrayDog, StrayDog2, Barking_btn, barking_sound;
  bw::Ref<bw::Image> Frighten_slider;

  void on_trigger_enter(const bw::Contact& c) override;
  void on_trigger_stay(const bw::Contact& c) override;
  void on_trigger_exit(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<Dogrun>& t);

 private:
  void bark();
  void bark_audio(bool on) const;
  bw::Sequence runAway();
};

}  // namespace brightwood
