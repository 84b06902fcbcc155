/*
 * Animates values over time, singly or arranged in sequences, driven once per update by
 * after_updates. The system owns each top-level tween and its clock; run_to passes that time to
 * seek, which applies the eased value and reports the end, and then fires the completion call. A
 * sequence is itself a tween that takes its children out of the system and seeks them at offsets
 * within its own time. Killing only sets a flag, and dead or finished entries are erased at the
 * end of an update.
 */
#include "platform/tween/tween.hpp"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/tween/property_tween.hpp"

namespace bw {

// Turns progress from 0 to 1 into an eased fraction. The back and elastic curves leave that range
// on the way, so whatever uses the result must accept values below 0 or above 1.
float ease(Ease e, float t) {
  using E = tweeny::easing;
  switch (e) {
    case Ease::linear:
      return E::linear.run(t, 0.0f, 1.0f);
    case Ease::in_quad:
      return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::out_quad:
      return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_quad:
      return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::in_cubic:
      return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::out_cubic:
      return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_cubic:
      return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::in_quart:
      return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::out_quart:
      return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_quart:
      return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::in_quint:
      return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::out_quint:
      return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_quint:
      return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::in_sine:
      return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::out_sine:
      return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_sine:
      return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::in_expo:
      return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::out_expo:
      return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_expo:
      return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::in_circ:
      return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::out_circ:
      return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_circ:
      return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::in_back:
      return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::out_back:
      return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_back:
      return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::in_elastic:
      return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::out_elastic:
      return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_elastic:
      return E::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::in_bounce:
      return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::out_bounce:
      return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::in_out_bounce:
      return E::bounceInOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

// --- tween ----------------------------------------------------------------------------------

float Tween::total() const {
  if (loops_ == endless) return std::numeric_limits<float>::infinity();
  // The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7 seconds.
  return delay_ + duration_ * static_cast<float>(loops_);
}

bool Tween::seek(float time) {
  if (time < delay_) return false;
  // The start value is read when the delay has passed, not at creation, so changes made to the
  // target in between are respected. Later rounds keep that first value.
  if (!begun_) {
    begun_ = true;
    begin();
  }
  const float local = time - delay_;
  const bool yoyo = loop_type_ == LoopType::yoyo;
  // Testing for a zero duration first also keeps the divisions below from dividing by zero.
  if (duration_ <= 0 || (loops_ != endless && local >= duration_ * static_cast<float>(loops_))) {
    // A yoyo that played an even number of rounds ends where it began.
    apply(ease(ease_, yoyo && loops_ % 2 == 0 ? 0.0f : 1.0f));
    return true;
  }
  // With duration 2 and local 2.5, round is 1 and p is 0.25; a yoyo turns that into 0.75.
  const float round = std::floor(local / duration_);
  float p = (local - round * duration_) / duration_;
  // Progress is mirrored before easing, so the way back retraces the same curve.
  if (yoyo && static_cast<long>(round) % 2 == 1) p = 1.0f - p;
  apply(ease(ease_, p));
  return false;
}

bool Tween::run_to(float time) {
  if (finished_ || killed_) return true;
  if (!seek(time)) return false;
  // Marked finished before the completion call, so a kill made from inside it passes over this
  // tween.
  finished_ = true;
  if (on_complete_) on_complete_();
  return true;
}

void Tween::kill_target(const Handled& t) {
  if (target_.get() == &t) killed_ = true;
}

// --- sequence -------------------------------------------------------------------------------

void TweenSequence::add(Tween& t, float at) {
  // A tween has one owner at a time, either the system or a sequence. Taking it out of the system
  // stops it from being driven twice.
  std::unique_ptr<Tween> owned = owner_.take(t);
  if (!owned) {
    log_warning("tween not added to the sequence: it already belongs to one, or has started");
    return;
  }
  // An endless child would make the sequence infinitely long and nothing appended after it would
  // start, so it plays once.
  if (owned->loops_ == endless) owned->loops_ = 1;
  // The child's delay and loops are measured now; changing them later doesn't move the steps
  // appended after it.
  const float end = at + owned->total();
  steps_.push_back({std::move(owned), at});
  duration_ = std::max(duration_, end);
}

TweenSequence& TweenSequence::append(Tween& t) {
  // Remembers this start for join. After appending 2 seconds and joining 3, both start together
  // and the next append starts at 3.
  last_at_ = duration_;
  add(t, last_at_);
  return *this;
}

TweenSequence& TweenSequence::join(Tween& t) {
  add(t, last_at_);
  return *this;
}

TweenSequence& TweenSequence::append_interval(float seconds) {
  // Only the end moves; a join after an interval still starts with the last appended tween.
  duration_ += std::max(seconds, 0.0f);
  return *this;
}

// The call is first created in the system, and append then takes it over as a step of no length.
TweenSequence& TweenSequence::append_callback(std::function<void()> f) { return append(owner_.delayed_call(0.0f, std::move(f))); }

bool TweenSequence::seek(float time) {
  if (time < delay_) return false;
  const float local = time - delay_;
  bool done = false;
  float in = 0;
  // A sequence without length is over at once; its steps all sit at 0 and run in this one pass.
  if (duration_ <= 0) {
    done = true;
  } else if (loops_ != endless && local >= duration_ * static_cast<float>(loops_)) {
    done = true;
    in = loop_type_ == LoopType::yoyo && loops_ % 2 == 0 ? 0.0f : duration_;
  } else {
    // With duration 4 and local 5, round is 1 and the position is 1, or 3 when a yoyo runs back.
    const float round = std::floor(local / duration_);
    in = local - round * duration_;
    if (loop_type_ == LoopType::yoyo && static_cast<long>(round) % 2 == 1) in = duration_ - in;
  }
  if (done && duration_ <= 0) in = 0;
  for (auto& s : steps_) {
    Tween& t = *s.tween;
    if (t.killed_) continue;
    if (in < s.at + t.total() && t.finished_) t.finished_ = false;  // a new round plays it again
    // A child that has begun is still driven when the position lies before its start. Clamping to
    // 0 returns an undelayed one to its start value when a round restarts or runs backwards.
    if (in >= s.at || t.begun_) t.run_to(std::max(in - s.at, 0.0f));
  }
  return done;
}

void TweenSequence::kill_target(const Handled& t) {
  // Only the matching children die; the others keep their offsets, so the sequence's length
  // doesn't change.
  for (auto& s : steps_) s.tween->kill_target(t);
}

// --- system ---------------------------------------------------------------------------------

namespace {

class CallTween final : public Tween {
 public:
  // With no target and no duration, the tween ends on the first update at or past its delay, and
  // its completion call is the whole effect.
  CallTween(float delay, std::function<void()> f) : Tween(nullptr, 0.0f) {
    delay_ = std::max(delay, 0.0f);
    on_complete_ = std::move(f);
  }
};

class FunctionTween final : public Tween {
 public:
  FunctionTween(Handled* target, float duration, std::function<void()> begin, std::function<void(float)> set)
      : Tween(target, duration), begin_(std::move(begin)), set_(std::move(set)) {}
  void begin() override {
    if (begin_) begin_();
  }
  void apply(float e) override {
    // after_updates looks for lost targets only on top-level tweens, so a child of a sequence has
    // to check for itself.
    if (set_ && !target_lost()) set_(e);
  }

 private:
  std::function<void()> begin_;
  std::function<void(float)> set_;
};

// The fraction isn't clamped, which lets overshooting eases go past the end value.
Vec3 lerp3(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }  // glm takes the short way

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* tweens(World& w) { return w.facility<TweenSystem>(); }

Tween& TweenSystem::add(std::unique_ptr<Tween> t) {
  tweens_.push_back({std::move(t), 0.0f, false});
  // The reference outlives growth of the vector because the tween sits on the heap, but it dies
  // when the entry is erased.
  return *tweens_.back().tween;
}

std::unique_ptr<Tween> TweenSystem::take(Tween& t) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Entry& e) { return e.tween.get() == &t; });
  // Once an update has driven a tween, a sequence can no longer take it.
  if (it == tweens_.end() || it->started) return nullptr;
  auto out = std::move(it->tween);
  tweens_.erase(it);
  return out;
}

Tween& TweenSystem::move(Object& o, Vec3 p, float d) {
  return add(std::make_unique<PropertyTween<Object, Vec3>>(
      o, p, d, [](const Object& x) { return x.position(); }, [](Object& x, const Vec3& v) { x.set_position(v); }, lerp3));
}

Tween& TweenSystem::local_move(Object& o, Vec3 p, float d) {
  return add(std::make_unique<PropertyTween<Object, Vec3>>(
      o, p, d, [](const Object& x) { return x.local_position(); }, [](Object& x, const Vec3& v) { x.set_local_position(v); },
      lerp3));
}

Tween& TweenSystem::rotate(Object& o, Vec3 euler, float d) {
  return add(std::make_unique<PropertyTween<Object, Quat>>(
      o, quat_from_euler(euler), d, [](const Object& x) { return x.rotation(); },
      [](Object& x, const Quat& q) { x.set_rotation(q); }, slerp));
}

Tween& TweenSystem::scale(Object& o, Vec3 s, float d) {
  return add(std::make_unique<PropertyTween<Object, Vec3>>(
      o, s, d, [](const Object& x) { return x.local_scale(); }, [](Object& x, const Vec3& v) { x.set_local_scale(v); }, lerp3));
}

Tween& TweenSystem::custom(Handled* target, float duration, std::function<void()> begin, std::function<void(float)> set) {
  // begin runs once after the delay; set then receives the eased fraction, not a value of the
  // target.
  return add(std::make_unique<FunctionTween>(target, duration, std::move(begin), std::move(set)));
}

TweenSequence& TweenSystem::sequence() {
  return static_cast<TweenSequence&>(add(std::unique_ptr<Tween>(new TweenSequence(*this))));
}

Tween& TweenSystem::delayed_call(float seconds, std::function<void()> f, bool real_time) {
  // The real-time choice counts only while the system drives the call; within a sequence the
  // sequence's clock applies.
  return add(std::make_unique<CallTween>(seconds, std::move(f))).set_unscaled(real_time);
}

int TweenSystem::kill(const Handled& target, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].tween.get();
    if (t->killed_ || t->finished_) continue;
    if (t->target_.get() == &target) {
      ++n;
      // The largest float lies past the delay and the rounds of a finite tween, so it jumps to its
      // end and fires its completion call. This must precede killed_, since run_to ignores killed
      // tweens. Matching children of sequences are killed without completing and aren't counted.
      if (complete) t->run_to(std::numeric_limits<float>::max());
      t->killed_ = true;
    } else {
      t->kill_target(target);  // inside sequences
    }
  }
  return n;
}

void TweenSystem::kill_all() {
  for (auto& e : tweens_) e.tween->killed_ = true;
}

void TweenSystem::after_updates(World& w) {
  const Time& time = w.time();
  // Completion calls may start new tweens; those wait for the next update.
  const std::size_t n = tweens_.size();
  // Entries are reached by index because a completion call may add tweens and reallocate the
  // vector.
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].tween.get();
    if (t->killed_ || t->finished_) continue;
    if (t->target_lost()) {
      t->killed_ = true;
      continue;
    }
    float now = 0;
    // The first update shows time 0, so the frame in which a tween was made doesn't count. With a
    // delta of 0.1 it sees 0, 0.1, 0.2.
    if (tweens_[i].started) {
      tweens_[i].time += static_cast<float>(t->unscaled_ ? time.unscaled_delta : time.delta);
      now = tweens_[i].time;
    }
    tweens_[i].started = true;
    t->run_to(now);
  }
  // Erasing waits until the loop is over, so indexes stay valid and a callback can kill its own
  // tween without destroying it mid-call.
  std::erase_if(tweens_, [](const Entry& e) { return e.tween->killed_ || e.tween->finished_; });
}

}  // namespace bw
