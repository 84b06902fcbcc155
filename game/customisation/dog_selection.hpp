#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// An in-level dog choice: a button per dog stores the chosen one and hands on to the next step.
class dog_selection : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> next_trigger;

  void dog_sel(int i);

  static void describe(bw::TypeBuilder<dog_selection>& t);
};

}  // namespace brightwood
