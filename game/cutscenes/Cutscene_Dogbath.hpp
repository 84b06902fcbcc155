#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The chosen dog runs to the tub, splashes in and gets its shower.
class Cutscene_Dogbath : public DogScene {
 public:
  std::vector<bw::Ref<bw::Object>> WayPoint;
  bw::Ref<bw::Object> Shower, Bubbles, Big_splash, fade_in_out, Cutscene_camera;
  float wait1 = 0, wait2 = 0, wait3 = 0;

  static void describe(bw::TypeBuilder<Cutscene_Dogbath>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
