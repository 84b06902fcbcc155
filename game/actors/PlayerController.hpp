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
  void forward(int f) { fwd = f; }
  void backward(int b) { bwd = b; }
  void left(int l) { lft = l; }
  void right(int r) { rght = r; }
  static void describe(bw::TypeBuilder<PlayerController>& t);

 private:
  void show_count();
};

}  // namespace brightwood
