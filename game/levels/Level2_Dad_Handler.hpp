#pragma once
#include "game/levels/FatherRoutine.hpp"

namespace brightwood {

// The father's morning of mode-3 level 2: the door, then his glasses.
class Level2_Dad_Handler : public FatherRoutine {
 public:
  bw::Ref<bw::Object> glass1, glass2;

  static void describe(bw::TypeBuilder<Level2_Dad_Handler>& t);

 protected:
  bw::Sequence routine() override;
};

}  // namespace brightwood
