#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Whatever still falls out of the world (through a gap, or pushed by physics) comes back at the
// last place it stood safely, behind a short fade, instead of falling for ever.
class FallRespawn : public bw::Behaviour {
 public:
  float kill_height = -6.0f;   // below this the object has left the world
  float safe_height = -0.3f;   // at or above this, with little vertical speed, it stands safely
  float safe_interval = 0.5f;  // seconds between two records of the safe place
  bw::Ref<bw::Object> fade;    // a canvas group that flashes black; optional
  float fade_time = 0.6f;

  void awake() override;
  void update() override;

  int respawns() const { return respawns_; }

  static void describe(bw::TypeBuilder<FallRespawn>& t);

 private:
  bw::Sequence fade_in();

  bw::Vec3 safe_{0, 0, 0};
  double since_record_ = 0;
  int respawns_ = 0;
};

}  // namespace brightwood
