#pragma once
// What the world's sounds ask of the game's moving pieces. Declared here, below the actors and
// levels that implement them, so those pieces are heard without the sounds knowing their classes.

namespace brightwood {

// A body that walks on paws and may be off the ground (the dog).
class HeardPaws {
 public:
  virtual bool heard_on_ground() const = 0;

 protected:
  ~HeardPaws() = default;
};

// A watcher whose chase is heard when it starts.
class HeardWatcher {
 public:
  virtual bool heard_chasing() const = 0;

 protected:
  ~HeardWatcher() = default;
};

// A car of the traffic, heard going by.
class HeardTraffic {
 protected:
  virtual ~HeardTraffic() = default;
};

// A countdown whose last seconds tick.
class HeardCountdown {
 public:
  virtual float heard_seconds_left() const = 0;

 protected:
  ~HeardCountdown() = default;
};

// A cutscene, heard with a musical cue as it begins.
class HeardScene {
 public:
  virtual bool heard_playing() const = 0;

 protected:
  ~HeardScene() = default;
};

}  // namespace brightwood
