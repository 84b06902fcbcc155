#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Scrolls the water texture: its own copy of the mesh's material, offset (1.98, offset) with offset growing by speed / 10 a
// second.
class water_offset : public bw::Behaviour {
 public:
  float speed = 0.0f;
  float offset = 3.11f;
  void start() override;
  void update() override;

  static void describe(bw::TypeBuilder<water_offset>& t);

 private:
  std::string material_;  // the object's own copy
};

}  // namespace brightwood
