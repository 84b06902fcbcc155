#pragma once
#include <string>
#include <vector>

#include "game/cutscenes/cutscene_steps.hpp"

namespace bw {
class MeshRenderer;
}

namespace brightwood {

// Lights the footprints pair by pair, left and right together, round and round while active.
class footprints_blinking : public SceneScript {
 public:
  std::vector<bw::Ref<bw::MeshRenderer>> footprints;  // walking order, left and right alternating
  std::vector<std::string> matLeft, matRight;         // index 0 normal, 1 lit

  static void describe(bw::TypeBuilder<footprints_blinking>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
