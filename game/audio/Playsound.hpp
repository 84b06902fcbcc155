#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// Plays the audio source on its own object when a button calls Clicky().
class Playsound : public bw::Behaviour {
 public:
  void Clicky();

  static void describe(bw::TypeBuilder<Playsound>& t);
};

}  // namespace brightwood
