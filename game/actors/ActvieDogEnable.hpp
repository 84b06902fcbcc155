#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Lays the chosen dog down at a spot, injured, with a bandage over its scratches.
class ActvieDogEnable : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> Mydogs;
  bw::Ref<bw::Object> Mydog;
  bw::Ref<bw::Object> SpawningPosition;
  int selectedDog = 0;

  void start() override;
  static void describe(bw::TypeBuilder<ActvieDogEnable>& t);
};

}  // namespace brightwood
