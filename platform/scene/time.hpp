#pragma once
#include <cstdint>

namespace bw {

// Frame time. Scaled time drives gameplay, physics and ordinary waits; unscaled time drives
// real-time waits and tweens that ignore the time scale.
struct Time {
  double time_scale = 1.0;
  double delta = 0.0;            // scaled seconds of this frame
  double unscaled_delta = 0.0;   // real seconds of this frame, capped
  double time = 0.0;             // scaled seconds since start
  double unscaled_time = 0.0;    // real seconds since start
  double fixed_delta = 0.02;     // one physics step, in scaled seconds
  double fixed_time = 0.0;       // scaled time of the last physics step
  double max_delta = 1.0 / 3.0;  // cap on one frame's real time
  std::int64_t frame = 0;
  bool in_fixed_step = false;

  double dt() const { return in_fixed_step ? fixed_delta : delta; }
};

}  // namespace bw
