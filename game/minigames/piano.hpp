#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class AudioSource;
}

namespace brightwood {

// The piano's keyboard panel: a key sounds its own note and is cut short 0.04 seconds later.
// One key of each colour is remembered, so a second key of the same colour within those 0.04
// seconds takes over both cuts and the first one rings to the end of its clip.
class piano : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> Blackkeys, Whitekeys;
  bw::Ref<bw::AudioSource> audioSource;   // last black key pressed
  bw::Ref<bw::AudioSource> audioSource1;  // last white key pressed

  void blackkeyspressed(bw::Object* key);
  void Whitekeyspressed(bw::Object* key);

  bw::Sequence StopSoundBlack();
  bw::Sequence StopSoundWhite();

  static void describe(bw::TypeBuilder<piano>& t);

 private:
  bw::AudioSource* sound_of(bw::Object* key) const;
};

}  // namespace brightwood
