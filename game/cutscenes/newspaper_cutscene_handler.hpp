#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The paper boy rides by and throws the newspaper; the scene switches itself off at the end.
class newspaper_cutscene_handler : public SceneScript {
 public:
  bw::Ref<bw::Object> cycle_move, man_newspaper, newspaper_throw, fade_in_out;

  static void describe(bw::TypeBuilder<newspaper_cutscene_handler>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
