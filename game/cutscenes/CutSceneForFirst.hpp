#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The kitten appears in the first pet level's opening.
class CutSceneForFirst : public SceneScript {
 public:
  bw::Ref<bw::Object> scene1, sceen2, kitty;
  float delay1 = 0, delay2 = 0;

  static void describe(bw::TypeBuilder<CutSceneForFirst>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
