/*
 * Draws from one shared engine, so the order of calls decides the values.
 */
#include "platform/core/random.hpp"

namespace bw {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float Random::range(float lo, float hi) {
  if (hi <= lo) return lo;
  // The distribution excludes its upper bound, so the next float above hi lets hi itself come up.
  return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(engine_);
}

Random& random() {
  static Random instance;
  return instance;
}

}  // namespace bw
