/*
 * Keeps a list of callbacks, each tied to a living behaviour, and hands them a task list when the
 * event fires.
 */
#include "game/gameplay/EventManager.hpp"

#include <algorithm>

namespace brightwood {

void EventManager::ObjectiveInitializedEvent::subscribe(bw::Behaviour* subscriber, OnObjectiveInitialized callback) {
  if (subscriber == nullptr || !callback) return;
  // Dropping the old entry first means a second subscription replaces the callback instead of
  // doubling it.
  unsubscribe(subscriber);
  entries_.push_back({subscriber, std::move(callback)});
}

void EventManager::ObjectiveInitializedEvent::unsubscribe(bw::Behaviour* subscriber) {
  // Entries of destroyed behaviours are swept out here too, so each new subscription also tidies
  // the list.
  std::erase_if(entries_, [&](const Entry& e) { return !e.subscriber || e.subscriber.get() == subscriber; });
}

void EventManager::ObjectiveInitializedEvent::fire(std::vector<Task_Model>& objective) {
  // A callback may subscribe or unsubscribe; walk a copy and skip whoever has gone meanwhile.
  const auto snapshot = entries_;
  // A subscriber added by a callback is first called at the next firing. All callbacks share one
  // list, so later ones see earlier changes.
  for (const auto& e : snapshot)
    if (e.subscriber) e.callback(objective);
}

// Only living subscribers count, so this can be true while stale entries remain.
bool EventManager::ObjectiveInitializedEvent::empty() const {
  return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.subscriber); });
}

void EventManager::DoFireObjectiveInitializedEvent(std::vector<Task_Model>& objective) { onObjectiveInitialized.fire(objective); }

}  // namespace brightwood
