#pragma once
#include <vector>

#include "game/kit/event.hpp"
#include "platform/scene/behaviour.hpp"

namespace brightwood {

struct Task_Model;

// A completed level, told to whoever listens: the coin bank pays on it and says what it paid,
// for the level-complete panel.
struct LevelCompleted {
  int mode = 0;
  int level = 0;
  int earned = 0;     // coins the level's HUD counted as earned in play
  bool paid = false;  // a listener paid coins for this level (it may be none)
  int coins = 0;      // all it paid: the level's reward and what was earned
};

// The gameplay scene's events. A level model's task list goes to the on-screen task list; a
// completed level goes to the coin bank. Nothing keeps the last payload: a panel that
// subscribes after the event fired sees nothing.
class EventManager : public bw::Behaviour {
 public:
  using OnObjectiveInitialized = kit::Event<std::vector<Task_Model>>::Callback;
  using ObjectiveInitializedEvent = kit::Event<std::vector<Task_Model>>;

  static inline ObjectiveInitializedEvent onObjectiveInitialized;
  static inline kit::Event<LevelCompleted> onLevelCompleted;

  static void DoFireObjectiveInitializedEvent(std::vector<Task_Model>& objective);
};

}  // namespace brightwood
