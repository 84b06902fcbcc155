#pragma once
// describe() of the fields both countdowns have. Included by .cpp files only.
#include "game/levels/Countdown.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

template <typename T>
void Countdown::describe_common(bw::TypeBuilder<T>& t) {
  t.template field<&Countdown::TimerText>("TimerText", "the on-screen display");
  t.template field<&Countdown::TimerVal>("TimerVal", "seconds left; the start value");
  t.template field<&Countdown::mm_ss>("mm_ss", "show minutes and seconds (01:15) instead of a plain number");
  t.template field<&Countdown::Stop>("Stop", "frozen: the value and the display no longer change");
}

}  // namespace brightwood
