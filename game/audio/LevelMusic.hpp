#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class AudioSource;
}  // namespace bw

namespace brightwood {

// The piece a level plays, named in its data (the place it is set in, or the mode's own theme):
// once the level is switched on, the music cross-fades to it, and the gameplay start plays it
// rather than the mode's theme. Its ambience (the place's own background sound) plays while the
// level is on.
class LevelMusic : public bw::Behaviour {
 public:
  std::string music;
  std::string ambience;
  float ambience_volume = 0.7f;

  void on_enable() override;
  void on_disable() override;

  // The piece of the level switched on now, if one names its music; empty otherwise.
  static std::string active_piece(const bw::World& w);

  static void describe(bw::TypeBuilder<LevelMusic>& t);

 private:
  bw::Ref<bw::AudioSource> ambience_source_;
};

}  // namespace brightwood
