#pragma once
#include "game/levels/FatherRoutine.hpp"

namespace brightwood {

// The father's morning of mode-3 level 5: his book, then the check.
class Level5_Dad_Handler : public FatherRoutine {
 public:
  bw::Ref<bw::Object> book1, book2;

  static void describe(bw::TypeBuilder<Level5_Dad_Handler>& t);

 protected:
  bw::Sequence routine() override;
};

}  // namespace brightwood
