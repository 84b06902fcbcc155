#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Each time the player walks in: copies in the hospital (with env), then switches its lists on and off.
class objects_on_off : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> object_on, object_off;
  bool env = false;
  bw::Ref<bw::Object> hospital;  // template copied in when env is set
  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<objects_on_off>& t);
};

}  // namespace brightwood
