#pragma once
#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

// Where the world is heard from. The world is silent while no enabled listener is on an active
// object: switching the listener off mutes everything but the listener's own plain-stereo
// sources (on its object or below: music, clicks, stings), and nothing pauses. The global volume
// lives on the AudioMixer.
class AudioListener final : public Behaviour {
 public:
  TrackedSlot tracked;  // its place in the facility's list
  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace bw
