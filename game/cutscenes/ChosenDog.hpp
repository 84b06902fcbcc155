#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A dog of a cutscene that looks like the player's: on its first activation it copies the model
// of the dog chosen on the dog stage ("SelectedDog") under its object, hat and glasses lists
// included, so the copy wears what the chosen dog wears in play.
class ChosenDog : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> dogs;  // the dogs' models by dog id
  bw::Ref<bw::Object> Mydog;              // the copy

  void awake() override;

  static void describe(bw::TypeBuilder<ChosenDog>& t);
};

}  // namespace brightwood
