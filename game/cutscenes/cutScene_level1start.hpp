#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The door opens and closes behind the family, then the dog is there.
class cutScene_level1start : public SceneScript {
 public:
  bw::Ref<bw::Animator> door_anim;
  bw::Ref<bw::Object> dog;

  static void describe(bw::TypeBuilder<cutScene_level1start>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
