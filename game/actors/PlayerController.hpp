#pragma once

namespace bw {
class Text;
}
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A rolling ball pushed by hold buttons that collects pick-ups; twelve win.
class PlayerController : public bw::Behaviour {
 public:
  static inline bw::Ref<PlayerController> pc;

  float speed = 0;
  bw::Ref<bw::Text> countText, winText;
  int count = 0;
  int fwd = 0, bwd = 0, lft = 0, rght = 0;

  void start() override;
  void fixed_update() override;
  void on_trigger_enter(const bw::Contact& c) override;
  void forward(int f) { press(fwd, f); }
  void backward(int b) { press(bwd, b); }
  void left(int l) { press(lft, l); }
  void right(int r) { press(rght, r); }
  // From the first roll to the twelfth pick-up the stick steers the ball, not the dog beside it.
  bool steering() const { return rolled_ && count <= 11 && active_and_enabled(); }
  static void describe(bw::TypeBuilder<PlayerController>& t);

 private:
  void show_count();
  void press(int& flag, int v) {
    flag = v;
    if (v == 1) rolled_ = true;
  }
  bool rolled_ = false;
};

}  // namespace brightwood
