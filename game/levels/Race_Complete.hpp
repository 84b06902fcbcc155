#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A race checkpoint or the finish line. Whoever passes a checkpoint first moves the chain on;
// the first racer over the finish line decides the race ("Player" wins, "Opponent" loses it).
class Race_Complete : public bw::Behaviour {
 public:
  bool isFinalPoint = false;
  bw::Ref<bw::Object> next_checkpoint;

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<Race_Complete>& t);

 private:
  bw::Sequence finish(bool won);
  void pass();

  // Two racers can reach the line within one physics step; the first contact decides.
  bool decided_ = false;
};

}  // namespace brightwood
