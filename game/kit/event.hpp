#pragma once
// An event of the game: behaviours subscribe with a callback and are keyed by themselves, so a
// destroyed subscriber simply drops out. Nothing keeps the last payload: a subscriber that comes
// after the event fired sees nothing.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.hpp"

namespace brightwood::kit {

template <typename Payload>
class Event {
 public:
  using Callback = std::function<void(Payload&)>;

  // Subscribing again replaces the earlier callback.
  void subscribe(bw::Behaviour* subscriber, Callback callback) {
    if (subscriber == nullptr || !callback) return;
    unsubscribe(subscriber);
    entries_.push_back({subscriber, std::move(callback)});
  }
  void unsubscribe(bw::Behaviour* subscriber) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.subscriber || e.subscriber.get() == subscriber; });
  }
  void fire(Payload& payload) {
    // A callback may subscribe or unsubscribe; walk a copy and skip whoever has gone meanwhile.
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (e.subscriber) e.callback(payload);
  }
  bool empty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.subscriber); });
  }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    bw::Ref<bw::Behaviour> subscriber;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace brightwood::kit
