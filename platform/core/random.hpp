#pragma once
#include <cstdint>
#include <random>

namespace bw {

// The game's one random source; seeded from the command line so runs can be replayed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  // Lower bound included, upper excluded; equal bounds (or an empty range) give the lower bound.
  int range(int lo, int hi);
  // Both bounds included.
  float range(float lo, float hi);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

Random& random();

}  // namespace bw
