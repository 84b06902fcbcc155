#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The chosen dog at the pet shop: it walks in along a path, on to the counter, then eats.
// With checkFinal the level is won at the end.
class dog_shop_cutscene_handler : public DogScene {
 public:
  bw::Ref<bw::Object> Dog;
  bw::Ref<bw::Object> WayPointPath;
  bw::Ref<bw::Object> SpawningPosition2, SpawningPosition3, SpawningPosition4;
  bw::Ref<bw::Object> mycam, scene1, scene2, scene3;
  float wait1 = 0, wait2 = 0, wait3 = 0;
  bool checkFinal = false;

  static void describe(bw::TypeBuilder<dog_shop_cutscene_handler>& t);

 protected:
  bw::Sequence play() override;

 private:
  void walkers_enabled(bool on) const;
};

}  // namespace brightwood
