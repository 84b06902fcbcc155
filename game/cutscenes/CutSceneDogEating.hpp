#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace bw {
struct Contact;
}

namespace brightwood {

// The player brings the food: each entry into the volume places the chosen dog at its bowl and
// wins the level once it has eaten.
class CutSceneDogEating : public DogScene {
 public:
  std::vector<bw::Ref<bw::Object>> dogs;
  bw::Ref<bw::Object> cam, dogfood;
  float delayforEating = 0;

  void on_enable() override {}
  void start() override;
  void on_trigger_enter(const bw::Contact& c) override;

  static void describe(bw::TypeBuilder<CutSceneDogEating>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
