#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// Three set pieces of the ball game, one after another.
class ball_scene : public SceneScript {
 public:
  bw::Ref<bw::Object> scene1, scene2, scene3;

  static void describe(bw::TypeBuilder<ball_scene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
