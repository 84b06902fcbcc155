#pragma once
#include "game/levels/FatherRoutine.hpp"

namespace brightwood {

// The father's morning of mode-3 level 4: a short routine without a door.
class Level4_Dad_Handler : public FatherRoutine {
 public:
  static void describe(bw::TypeBuilder<Level4_Dad_Handler>& t);

 protected:
  bw::Sequence routine() override;
};

}  // namespace brightwood
