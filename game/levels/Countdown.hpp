#pragma once
#include <string>

#include "game/audio/heard.hpp"
#include "game/gameplay/level_door.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Text;
}

namespace brightwood {

// What the two level countdowns share: a tick a second that lowers TimerVal and rewrites the
// display (red below a threshold), and a check every half second that fails the level once the
// value is at or below zero. Both loops run while the timer's object is active; each activation
// starts one more pair.
class Countdown : public bw::Behaviour, public LevelCountdown, public HeardCountdown {
 public:
  bw::Ref<bw::Text> TimerText;
  float TimerVal = 0.0f;  // seconds left
  bool mm_ss = false;
  bool Stop = false;  // freezes the value and the display, not the time-out check
  float minutes = 0.0f, seconds = 0.0f;

  void on_enable() override;
  void start() override;
  float started_with() const override { return started_with_; }
  float seconds_left() const override { return TimerVal; }
  float heard_seconds_left() const override { return TimerVal; }

  // "{0:00}:{1:00}" of minutes and seconds, and the plain form of a value.
  static std::string mm_ss_text(float minutes, float seconds);
  static std::string plain_text(float value);

 protected:
  virtual float red_below() const = 0;
  virtual void activated() {}
  virtual void timed_out() = 0;

  template <typename T>
  static void describe_common(bw::TypeBuilder<T>& t);

 private:
  float started_with_ = -1;
  bw::Sequence TimeCounter();
  bw::Sequence delayedLevelFail();
};

}  // namespace brightwood
