#pragma once

namespace bw {

class Animator;

// What an animator's parameters and state say the model is doing.
struct Motion {
  float walk = 0;  // 0 still, 1 walking, 2 running
  bool talking = false;
  bool lying = false;  // died, sleeping, lying down
  bool airborne = false;
  bool attacking = false;
};
Motion read_motion(const Animator& a);

}  // namespace bw
