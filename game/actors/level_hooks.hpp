#pragma once
// What the actor behaviours ask of other areas' behaviours. The level models and cutscene
// pieces implement these on their behaviour classes; the actors find them by type, never by
// name.
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class SplineMover;
}

namespace brightwood {

// A breakable object of the destruction levels.
class Breakable {
 public:
  virtual ~Breakable() = default;
  virtual bool breakable_triggered() const = 0;
  virtual void set_breakable_triggered() = 0;
  virtual int breakable_task_type() const = 0;
  virtual int breakable_reward() const = 0;
};

// The destruction level model: hears every object's first hit. Its behaviour sets `instance`
// to itself when it wakes.
class DestructionTaskListener {
 public:
  static inline bw::Ref<bw::Behaviour> instance;
  virtual ~DestructionTaskListener() = default;
  virtual void ExecuteTask(int task_Type) = 0;
};

// The level model of a race: its opponent, which a caught cat stops. Set like the above.
class RaceOpponentSource {
 public:
  static inline bw::Ref<bw::Behaviour> instance;
  virtual ~RaceOpponentSource() = default;
  virtual bw::SplineMover* race_opponent() = 0;
};

// The injured dog's scratches, which give way to a bandage.
class BandageShower {
 public:
  virtual ~BandageShower() = default;
  virtual void show_bandage() = 0;
};

template <typename I>
I* listener() {
  return dynamic_cast<I*>(I::instance.get());
}

}  // namespace brightwood
