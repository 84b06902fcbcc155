#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The piece a level plays, named in its data (the place it is set in, or the mode's own theme):
// once the level is switched on, the music cross-fades to it, and the gameplay start plays it
// rather than the mode's theme.
class LevelMusic : public bw::Behaviour {
 public:
  std::string music;

  void on_enable() override;

  // The piece of the level switched on now, if one names its music; empty otherwise.
  static std::string active_piece(const bw::World& w);

  static void describe(bw::TypeBuilder<LevelMusic>& t);
};

}  // namespace brightwood
