/*
 * Counts a level's time down in one loop and watches for its end in another; the two share only
 * TimerVal.
 */
#include "game/levels/Countdown.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {
namespace {

// A whole number with at least two digits, rounded half away from zero, the sign in front.
std::string two_digits(float v) {
  const long n = std::lround(v);
  char buf[32];
  // The sign is written apart so that it does not use up one of the two digits: -5 gives "-05".
  std::snprintf(buf, sizeof buf, n < 0 ? "-%02ld" : "%02ld", n < 0 ? -n : n);
  return buf;
}

}  // namespace

std::string Countdown::mm_ss_text(float m, float s) { return two_digits(m) + ":" + two_digits(s); }

std::string Countdown::plain_text(float value) {
  // Whole values are printed without a decimal point; the size limit keeps the cast within range.
  if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
  std::ostringstream out;
  out.precision(7);
  out << value;
  return out.str();
}

void Countdown::on_enable() {
  activated();
  // A negative value means nothing is recorded yet. activated() has run by now, so a TimerVal it
  // sets is the one recorded, and later activations keep it.
  if (started_with_ < 0) started_with_ = TimerVal;
  start_sequence(TimeCounter());
  start_sequence(delayedLevelFail());
}

void Countdown::start() {
  if (bw::Text* t = TimerText.get()) t->set_text(plain_text(TimerVal));
}

bw::Sequence Countdown::TimeCounter() {
  for (;;) {
    co_await bw::wait(1);
    if (!Stop) TimerVal -= 1;
    bw::Text* text = TimerText.get();
    if (mm_ss) {
      // With 125 seconds left this gives 2 and 5, shown as "02:05".
      minutes = std::floor(TimerVal / 60.0f);
      seconds = std::fmod(TimerVal, 60.0f);
      if (!Stop && text != nullptr) text->set_text(mm_ss_text(minutes, seconds));
    } else if (!Stop && text != nullptr) {
      text->set_text(plain_text(TimerVal));
    }
    if (TimerVal < red_below() && text != nullptr) text->set_color(bw::Color{1, 0, 0, 1});
  }
}

bw::Sequence Countdown::delayedLevelFail() {
  for (;;) {
    co_await bw::wait(0.5);
    // The loop goes on after a time-out, so timed_out() is called every half second while the
    // value stays at or below zero.
    if (TimerVal <= 0) timed_out();
  }
}

}  // namespace brightwood
