#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Switches a panel off 13 seconds after its first frame, once in its life.
class Paneloff : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Panel;
  void start() override;

  static void describe(bw::TypeBuilder<Paneloff>& t);

 private:
  bw::Sequence panel_off();
};

}  // namespace brightwood
