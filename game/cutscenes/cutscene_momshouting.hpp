#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The mother finds the mess and shouts at the dog.
class cutscene_momshouting : public DialogueScene {
 public:
  bw::Ref<bw::Object> mom, plate, mom2, sound;
  bw::Ref<bw::Object> cam1, cam2, cam3;
  float wait1 = 0;
  bw::Ref<bw::Animator> anim, dog_anim;

  static void describe(bw::TypeBuilder<cutscene_momshouting>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
