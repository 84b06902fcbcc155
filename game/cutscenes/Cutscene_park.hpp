#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The chosen dog runs off along its path through the park.
class Cutscene_park : public DogScene {
 public:
  std::vector<bw::Ref<bw::Object>> WayPoint;

  static void describe(bw::TypeBuilder<Cutscene_park>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
