#pragma once
// What the dog spawner asks of the cutscene pieces on a dog: the class that draws the injured
// dog's scratches implements it, and the spawner finds it by type, never by name.
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The injured dog's scratches, which give way to a bandage.
class BandageShower {
 public:
  virtual ~BandageShower() = default;
  virtual void show_bandage() = 0;
};

}  // namespace brightwood
