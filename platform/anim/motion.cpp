/*
 * Reduces an animator to a few motion facts by looking at two sources, its parameters and the name
 * of its current state. Either source is enough to set a fact. Walk is built up in steps from
 * still to walking to running, so the order of those steps matters, and lying down overrides the
 * result at the end.
 */
#include "platform/anim/motion.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/anim/animator.hpp"
#include "platform/core/text.hpp"

namespace bw {
namespace {

// Parameter names the game's controllers use for these motions, in any spelling seen.
constexpr const char* walk_bools[] = {"walking", "walk", "Walk", "isWalking", "moving"};
constexpr const char* run_bools[] = {"Run", "run", "running"};
constexpr const char* speed_floats[] = {"vertical", "speed", "Speed", "forward"};
constexpr const char* talk_names[] = {"talk", "Talk", "talking", "Talking", "isTalking"};
constexpr const char* lie_names[] = {"Died", "dead", "Dead", "Death", "Lie2", "lie", "sleep", "Sleep", "sleeping"};
constexpr const char* air_names[] = {"onAir", "Jump", "jump"};
constexpr const char* attack_names[] = {"Attack1", "Attack2", "attack", "Shoot"};

// Checks that the parameter exists, then accepts a set bool or a pending trigger, as controllers
// may use either for one name.
bool flag(const Animator& a, const char* name) { return a.has_parameter(name) && (a.get_bool(name) || a.get_trigger(name)); }

template <std::size_t N>
bool any_flag(const Animator& a, const char* const (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return flag(a, n); });
}

}  // namespace

Motion read_motion(const Animator& a) {
  Motion m;
  // Only the state name is lowered, so the words searched for below must be lower case; parameter
  // names are matched as spelled in the tables.
  const std::string state = lower(a.current_state());
  if (any_flag(a, walk_bools) || contains(state, "walk")) m.walk = 1;
  // Direction is dropped and the value capped at 1: -0.6 gives 0.6, 3 gives 1. The outer max keeps
  // a 1 already set above.
  for (const char* f : speed_floats)
    if (a.has_parameter(f)) m.walk = std::max(m.walk, std::min(std::abs(a.get_float(f)), 1.0f));
  if (any_flag(a, run_bools) || contains(state, "run") ||
      (a.has_parameter("vertical") && std::abs(a.get_float("vertical")) > 1.5f))
    m.walk = 2;
  m.talking = any_flag(a, talk_names) || contains(state, "talk");
  m.lying = any_flag(a, lie_names) || contains(state, "die") || contains(state, "dead") || contains(state, "death") ||
            contains(state, "lie") || contains(state, "sleep");
  m.airborne = any_flag(a, air_names) || contains(state, "jump");
  m.attacking = any_flag(a, attack_names) || contains(state, "attack");
  if (m.lying) m.walk = 0;
  return m;
}

}  // namespace bw
