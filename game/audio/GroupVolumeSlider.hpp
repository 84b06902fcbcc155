#pragma once
#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A settings slider for one group's volume (effects, voices, ambience or music): it shows the
// stored volume each time it is shown, and moving it (by pointer, keys or a controller) changes
// the volume at once and saves it.
class GroupVolumeSlider : public bw::Behaviour {
 public:
  bw::AudioGroup group = bw::AudioGroup::effects;

  void awake() override;
  void on_enable() override;

  static void describe(bw::TypeBuilder<GroupVolumeSlider>& t);

 private:
  void moved();
};

}  // namespace brightwood
