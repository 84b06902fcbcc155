#pragma once
#include "game/levels/FatherRoutine.hpp"

namespace brightwood {

// The father's morning of mode-3 level 3: a short routine with the door.
class Level3_Dad_Handler : public FatherRoutine {
 public:
  static void describe(bw::TypeBuilder<Level3_Dad_Handler>& t);

 protected:
  bw::Sequence routine() override;
};

}  // namespace brightwood
