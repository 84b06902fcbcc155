#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Object;
}

namespace brightwood {

// On a dog template: the scratches show from its first frame; with showBandage, enabling the
// behaviour swaps them for a bandage after `delay`. The template keeps it disabled until then.
class showScratches : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> Scratches, bandage;
  float delay = 0;
  bool showBandage = false;

  void start() override;
  void on_enable() override;

  static void describe(bw::TypeBuilder<showScratches>& t);

 private:
  bw::Sequence bandage_after_delay();
};

}  // namespace brightwood
