#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// At the vet: the chosen dog's scratches give way to a bandage and the level is won. Runs once,
// from the behaviour's first frame.
class BandageScene : public DogScene {
 public:
  bw::Ref<bw::Object> PreviousDog, Boy, scene1, scene2;
  float delay1 = 0, delay2 = 0;

  void on_enable() override {}
  void start() override;

  static void describe(bw::TypeBuilder<BandageScene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
