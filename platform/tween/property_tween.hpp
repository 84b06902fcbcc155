#pragma once
// A tween of one property of a scene object or component; for the tween sources only.
#include "platform/tween/tween.hpp"

namespace bw {

template <typename Target, typename V>
class PropertyTween final : public Tween {
 public:
  using Get = V (*)(const Target&);
  using Set = void (*)(Target&, const V&);
  using Mix = V (*)(const V&, const V&, float);
  PropertyTween(Target& t, V end, float duration, Get get, Set set, Mix mix)
      : Tween(&t, duration), end_(end), get_(get), set_(set), mix_(mix) {}

  void begin() override {
    if (Target* t = target()) from_ = get_(*t);
  }
  void apply(float e) override {
    if (Target* t = target()) set_(*t, mix_(from_, end_, e));
  }

 private:
  Target* target() const { return static_cast<Target*>(target_.get()); }
  V from_{};
  V end_;
  Get get_;
  Set set_;
  Mix mix_;
};

}  // namespace bw
