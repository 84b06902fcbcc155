#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Shows a hint for 2 seconds each time its object is switched on.
class Hint : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> hint;

  void on_enable() override;

  static void describe(bw::TypeBuilder<Hint>& t);

 private:
  bw::Sequence show();
};

}  // namespace brightwood
