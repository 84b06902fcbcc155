#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Image;
}

namespace brightwood {

// A parking spot or waypoint. The player's car standing in it fills the controller's progress
// ring (0.005 a step, a step per 0.01 s and never more than one a frame per loop; each car
// collider that enters runs a loop of its own); a full ring moves the chain on or, on the final
// spot, completes the level. Walking into it on foot moves the chain on at once.
class LevelTaskHandler : public bw::Behaviour {
 public:
  bool finalSpot = false;
  bw::Ref<bw::Object> spawnNextTrigger, NextobjEnable, PreviousDisable;
  bool inParkingSpot = false;
  bool levelCompleted = false;
  bw::Ref<bw::Image> imageParent, imageFiller;  // from the gameplay controller

  void start() override;
  void on_trigger_enter(const bw::Contact& other) override;
  void on_trigger_exit(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<LevelTaskHandler>& t);

 private:
  bw::Sequence fill_pass();
  bw::Sequence completion();
  void car_entered();
  void show_bar(bool on) const;
  float fill() const;
  void set_fill(float f) const;
  void move_chain_on() const;

  bool final_objective_shown_ = false;
};

}  // namespace brightwood
