#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

class RectTransform;
class CanvasGroup;

// Easing curves (Robert Penner's set, as tweeny ships them).
enum class Ease {
  linear,
  in_quad,
  out_quad,
  in_out_quad,
  in_cubic,
  out_cubic,
  in_out_cubic,
  in_quart,
  out_quart,
  in_out_quart,
  in_quint,
  out_quint,
  in_out_quint,
  in_sine,
  out_sine,
  in_out_sine,
  in_expo,
  out_expo,
  in_out_expo,
  in_circ,
  out_circ,
  in_out_circ,
  in_back,
  out_back,
  in_out_back,
  in_elastic,
  out_elastic,
  in_out_elastic,
  in_bounce,
  out_bounce,
  in_out_bounce,
};
float ease(Ease e, float t);  // t in 0..1

// restart: every round runs from the start again; yoyo: every other round runs backwards.
enum class LoopType { restart, yoyo };

// What a tween does unless it is told otherwise.
inline constexpr Ease default_ease = Ease::out_quad;
inline constexpr LoopType default_loop_type = LoopType::restart;
inline constexpr int endless = -1;

// One animated change over time. Made by the TweenSystem, which owns and runs it: a tween
// plays from the next tween update on, outlives the behaviour that made it and ends by itself
// (or when its target is destroyed). The start value is taken when the tween begins (after
// its delay; in a sequence, when its turn comes). The reference returned by the factory
// functions is for configuring the tween in the same statement; keep no pointer to it.
class Tween {
 public:
  virtual ~Tween() = default;

  Tween& set_ease(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& set_delay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
  }
  // Rounds to play; `endless` never ends. Inside a sequence an endless tween plays once.
  Tween& set_loops(int rounds, LoopType type = default_loop_type) {
    loops_ = rounds == 0 ? 1 : rounds;
    loop_type_ = type;
    return *this;
  }
  // Runs on real time, so pausing the game (time scale 0.001 or 0) does not hold it.
  Tween& set_unscaled(bool unscaled = true) {
    unscaled_ = unscaled;
    return *this;
  }
  Tween& on_complete(std::function<void()> f) {
    on_complete_ = std::move(f);
    return *this;
  }

  float duration() const { return duration_; }
  float delay() const { return delay_; }
  bool unscaled() const { return unscaled_; }
  bool finished() const { return finished_; }
  bool killed() const { return killed_; }
  const Handled* target() const { return target_.get(); }
  // Total time, delay and every round included; infinity for an endless tween.
  float total() const;

 protected:
  friend class TweenSystem;
  friend class TweenSequence;
  Tween(Handled* target, float duration) : target_(target), target_had_(target != nullptr), duration_(std::max(duration, 0.0f)) {}
  // Brings the tween to `time` seconds after it was started (delay included); true at its end.
  virtual bool seek(float time);
  // seek() plus the completion call, once.
  bool run_to(float time);
  virtual void begin() {}
  virtual void apply(float eased) { (void)eased; }
  virtual bool target_lost() const { return target_had_ && !target_; }
  virtual void kill_target(const Handled& t);

  Ref<Handled> target_;
  bool target_had_;
  float duration_;
  float delay_ = 0.0f;
  Ease ease_ = default_ease;
  int loops_ = 1;
  LoopType loop_type_ = default_loop_type;
  bool unscaled_ = false;
  bool begun_ = false;
  bool finished_ = false;
  bool killed_ = false;
  std::function<void()> on_complete_;
};

// Tweens played one after another (append) or alongside the last appended one (join).
class TweenSequence final : public Tween {
 public:
  TweenSequence& append(Tween& t);
  TweenSequence& join(Tween& t);
  TweenSequence& append_interval(float seconds);
  TweenSequence& append_callback(std::function<void()> f);

 protected:
  friend class TweenSystem;
  explicit TweenSequence(class TweenSystem& owner) : Tween(nullptr, 0.0f), owner_(owner) { ease_ = Ease::linear; }
  bool seek(float time) override;
  void kill_target(const Handled& t) override;

 private:
  struct Step {
    std::unique_ptr<Tween> tween;
    float at = 0;
  };
  void add(Tween& t, float at);
  class TweenSystem& owner_;
  std::vector<Step> steps_;
  float last_at_ = 0;
};

// Runs every tween of the world after the frame's updates, each on scaled or real time.
class TweenSystem final : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;

  void after_updates(World& w) override;

  // Transforms.
  Tween& move(Object& o, Vec3 world_position, float duration);
  Tween& local_move(Object& o, Vec3 local_position, float duration);
  // To world Euler angles (degrees), the shortest way round.
  Tween& rotate(Object& o, Vec3 world_euler, float duration);
  Tween& scale(Object& o, Vec3 local_scale, float duration);
  // User interface.
  Tween& anchor_move(RectTransform& r, Vec2 anchored_position, float duration);
  Tween& fade(CanvasGroup& g, float alpha, float duration);
  // Any value: `set` receives the eased fraction 0..1; `target` names it for kill().
  Tween& custom(Handled* target, float duration, std::function<void()> begin, std::function<void(float)> set);
  TweenSequence& sequence();
  // Calls `f` after `seconds`, on real time unless told otherwise (the game's clean-up calls
  // must not stall while it is paused).
  Tween& delayed_call(float seconds, std::function<void()> f, bool real_time = true);

  // Stops every tween of `target` where it stands, unless `complete` (then it jumps to its end
  // and its completion call runs). Returns how many were stopped.
  int kill(const Handled& target, bool complete = false);
  void kill_all();
  std::size_t running() const { return tweens_.size(); }

 private:
  friend class TweenSequence;
  struct Entry {
    std::unique_ptr<Tween> tween;
    float time = 0;
    bool started = false;  // false until its first update: a tween made this frame starts next frame
  };
  Tween& add(std::unique_ptr<Tween> t);
  std::unique_ptr<Tween> take(Tween& t);
  std::vector<Entry> tweens_;
};

TweenSystem* tweens(World& w);

}  // namespace bw

BW_ENUM_NAMES(bw::Ease, "linear", "in_quad", "out_quad", "in_out_quad", "in_cubic", "out_cubic", "in_out_cubic", "in_quart",
              "out_quart", "in_out_quart", "in_quint", "out_quint", "in_out_quint", "in_sine", "out_sine", "in_out_sine",
              "in_expo", "out_expo", "in_out_expo", "in_circ", "out_circ", "in_out_circ", "in_back", "out_back", "in_out_back",
              "in_elastic", "out_elastic", "in_out_elastic", "in_bounce", "out_bounce", "in_out_bounce");
BW_ENUM_NAMES(bw::LoopType, "restart", "yoyo");
