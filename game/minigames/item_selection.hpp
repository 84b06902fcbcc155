#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A three-press counter: its object goes away at the third press.
class item_selection : public bw::Behaviour {
 public:
  int count = 0;

  void counter();

  static void describe(bw::TypeBuilder<item_selection>& t);
};

}  // namespace brightwood
