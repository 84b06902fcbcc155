#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// A purse is snatched and the gangster shows up.
class thief_cutscene : public SceneScript {
 public:
  bw::Ref<bw::Object> purse1, purse2, gangster, scene1, scene2;

  static void describe(bw::TypeBuilder<thief_cutscene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
