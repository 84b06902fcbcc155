#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/core/assert.hpp"

namespace bw {

// Base of everything a weak reference can point at (scene objects and behaviours).
// Each instance owns a slot; destroying it bumps the slot's generation so every Ref empties.
class Handled {
 public:
  Handled();
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  virtual ~Handled();

  std::uint32_t handle_index() const { return index_; }
  std::uint32_t handle_generation() const { return generation_; }

  // Objects and behaviours come from pools of their size, so those made together lie together
  // in memory and the frame's walks over them stream through the cache.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

 private:
  std::uint32_t index_;
  std::uint32_t generation_;
};

namespace detail {
// The pools behind Handled, for the small buffers that come with every object (its children and
// behaviours), so a fresh object's memory is in the same ready chunks as the object.
void* pool_allocate(std::size_t size);
void pool_deallocate(void* p, std::size_t size) noexcept;

template <typename T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: allocators convert implicitly
  T* allocate(std::size_t n) { return static_cast<T*>(pool_allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pool_deallocate(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

struct HandleSlot {
  Handled* target = nullptr;
  std::uint32_t generation = 0;
};
// Where every Ref looks: the slots' storage, set again whenever it grows. Plain data, so it is
// there before any static constructor runs and after every static destructor.
inline constinit HandleSlot* handle_slot_data = nullptr;
}  // namespace detail

// Weak reference: slot index + generation. get() is nullptr once the target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, refs are assigned from pointers everywhere
    if (target != nullptr) {
      index_ = target->handle_index();
      generation_ = target->handle_generation();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (index_ == 0) return nullptr;
    const auto& slot = detail::handle_slot_data[index_];
    if (slot.generation != generation_ || slot.target == nullptr) return nullptr;
    return static_cast<T*>(slot.target);
  }
  // Unchecked use promises the target is alive; test with get() or bool where it may not be.
  T* operator->() const {
    T* t = get();
    BW_ASSERT(t != nullptr, "-> on an empty Ref");
    return t;
  }
  T& operator*() const {
    T* t = get();
    BW_ASSERT(t != nullptr, "* on an empty Ref");
    return *t;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { index_ = generation_ = 0; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// Downcast of a weak reference; empty when the target is not a U.
template <typename U, typename T>
Ref<U> ref_cast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace bw
