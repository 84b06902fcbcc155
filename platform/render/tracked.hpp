#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/ref.hpp"

namespace bw {

// The members a facility walks each frame (enabled animators, audio sources, canvases, cameras):
// they join on enable and leave on disable, so no facility scans the whole scene tree. Weak
// references, so a member destroyed without leaving is simply skipped.
template <typename T>
class Tracked {
 public:
  void add(T* t) {
    if (t != nullptr && !contains(t)) items_.push_back(t);
  }
  void remove(T* t) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [t](const Ref<T>& r) { return r.get() == t || !r; }), items_.end());
  }
  bool contains(const T* t) const {
    return std::any_of(items_.begin(), items_.end(), [t](const Ref<T>& r) { return r.get() == t; });
  }
  // Live members in joining order; a copy, so members may join or leave while it is walked.
  std::vector<T*> snapshot() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const auto& r : items_)
      if (T* t = r.get()) out.push_back(t);
    return out;
  }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace bw
