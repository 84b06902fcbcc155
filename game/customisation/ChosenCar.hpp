#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The player's car in a level: of its models, only the one of the car the garage last drove
// off with ("SelectedCar") is shown.
class ChosenCar : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> models;  // by car id

  void awake() override;

  static void describe(bw::TypeBuilder<ChosenCar>& t);
};

}  // namespace brightwood
