#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/ref.hpp"

namespace bw {

// Where a tracked member stands in its facility's list; each tracked type keeps one, named
// `tracked`. A copy stands nowhere.
class TrackedSlot {
 public:
  TrackedSlot() = default;
  TrackedSlot(const TrackedSlot&) {}
  TrackedSlot& operator=(const TrackedSlot&) { return *this; }

 private:
  template <typename T>
  friend class Tracked;
  std::int32_t index_ = -1;
};

// The members a facility walks each frame (enabled animators, audio sources, canvases, cameras):
// they join on enable and leave on disable, so no facility scans the whole scene tree. Joining
// and leaving cost the same however many there are: a member knows its place, leaving empties
// it, and the list closes up its gaps once they are half of it, so members stay in joining
// order (canvases of one sort order draw in that order). Weak references, so a member destroyed
// without leaving is simply skipped.
template <typename T>
class Tracked {
 public:
  void add(T* t) {
    if (t == nullptr || contains(t)) return;
    t->tracked.index_ = static_cast<std::int32_t>(items_.size());
    items_.push_back(t);
  }
  void remove(T* t) {
    if (t == nullptr || !contains(t)) return;
    items_[static_cast<std::size_t>(t->tracked.index_)].reset();
    t->tracked.index_ = -1;
    if (++gaps_ * 2 > items_.size()) close_gaps();
  }
  bool contains(const T* t) const {
    const std::int32_t i = t->tracked.index_;
    return i >= 0 && static_cast<std::size_t>(i) < items_.size() && items_[static_cast<std::size_t>(i)].get() == t;
  }
  // Live members in joining order; a copy, so members may join or leave while it is walked.
  std::vector<T*> snapshot() const {
    std::vector<T*> out;
    out.reserve(items_.size() - gaps_);
    for (const auto& r : items_)
      if (T* t = r.get()) out.push_back(t);
    return out;
  }
  std::size_t size() const { return items_.size() - gaps_; }

 private:
  void close_gaps() {
    std::size_t n = 0;
    for (auto& r : items_)
      if (T* t = r.get()) {
        t->tracked.index_ = static_cast<std::int32_t>(n);
        items_[n++] = r;
      }
    items_.resize(n);
    gaps_ = 0;
  }

  std::vector<Ref<T>> items_;
  std::size_t gaps_ = 0;  // emptied by remove(); destroyed members count as live until then
};

}  // namespace bw
