#pragma once
#include <functional>
#include <vector>

#include "platform/scene/behaviour.hpp"

namespace brightwood {

struct Task_Model;

// Carries a level model's task list to the on-screen task list. Nothing keeps the last list:
// a panel that subscribes after the event fired sees nothing.
class EventManager : public bw::Behaviour {
 public:
  using OnObjectiveInitialized = std::function<void(std::vector<Task_Model>& objective)>;

  // Subscribers are keyed by their behaviour, so a destroyed panel simply drops out.
  class ObjectiveInitializedEvent {
   public:
    void subscribe(bw::Behaviour* subscriber, OnObjectiveInitialized callback);
    void unsubscribe(bw::Behaviour* subscriber);
    void fire(std::vector<Task_Model>& objective);
    bool empty() const;
    void clear() { entries_.clear(); }

   private:
    struct Entry {
      bw::Ref<bw::Behaviour> subscriber;
      OnObjectiveInitialized callback;
    };
    std::vector<Entry> entries_;
  };

  static inline ObjectiveInitializedEvent onObjectiveInitialized;

  static void DoFireObjectiveInitializedEvent(std::vector<Task_Model>& objective);
};

}  // namespace brightwood
