#pragma once
#include <vector>

namespace bw {
class WheelSpinner;
}
#include "game/audio/heard.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A traffic car on its path that waits while a "Player" stands in front of it.
class TrafficScript : public bw::Behaviour, public HeardTraffic {
 public:
  std::vector<bw::Ref<bw::WheelSpinner>> wheels;

  void on_trigger_enter(const bw::Contact& c) override;
  void on_trigger_exit(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<TrafficScript>& t);

 private:
  void spin(bool on);
};

}  // namespace brightwood
