#include "platform/scene/ref.hpp"

#include <cstddef>
#include <new>

namespace bw {
namespace detail {

namespace {
// Never destroyed: objects of static worlds may outlive every static.
std::vector<HandleSlot>& handle_slots() {
  static auto* slots = new std::vector<HandleSlot>(1);  // slot 0 is the null reference
  return *slots;
}
std::vector<std::uint32_t>& free_slots() {
  static auto* list = new std::vector<std::uint32_t>();
  return *list;
}
}  // namespace

}  // namespace detail

namespace {
// Under the address sanitizer every object gets memory of its own, so it sees each use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
#else
constexpr bool pooled = true;
#endif

// Blocks by size in steps of 16 bytes, cut in order from slabs and kept on a free list per
// size once given back; larger or over-aligned objects go to the global heap.
class Pools {
 public:
  static constexpr std::size_t step = 16, largest = 2048, slab = 64 * 1024;
  static bool serves(std::size_t size, std::size_t align) { return size <= largest && align <= step; }
  void* allocate(std::size_t size) {
    Size& s = sizes_[(size + step - 1) / step];
    if (s.free != nullptr) {
      Free* f = s.free;
      s.free = f->next;
      return f;
    }
    const std::size_t block = (size + step - 1) / step * step;
    if (s.left < block) {
      s.next = static_cast<std::byte*>(::operator new(slab));
      s.left = slab;
    }
    void* p = s.next;
    s.next += block;
    s.left -= block;
    return p;
  }
  void deallocate(void* p, std::size_t size) {
    Size& s = sizes_[(size + step - 1) / step];
    s.free = new (p) Free{s.free};
  }

 private:
  struct Free {
    Free* next;
  };
  struct Size {
    Free* free = nullptr;
    std::byte* next = nullptr;
    std::size_t left = 0;
  };
  Size sizes_[largest / step + 1];
};

Pools& pools() {
  // Never destroyed: objects of static worlds may outlive every static.
  static auto* p = new Pools();
  return *p;
}
}  // namespace

void* Handled::operator new(std::size_t size) {
  return pooled && Pools::serves(size, alignof(std::max_align_t)) ? pools().allocate(size) : ::operator new(size);
}

void* Handled::operator new(std::size_t size, std::align_val_t align) {
  return pooled && Pools::serves(size, static_cast<std::size_t>(align)) ? pools().allocate(size) : ::operator new(size, align);
}

void Handled::operator delete(void* p, std::size_t size) noexcept {
  if (pooled && Pools::serves(size, alignof(std::max_align_t)))
    pools().deallocate(p, size);
  else
    ::operator delete(p);  // unsized: not every compiler offers the sized global form by default
}

void Handled::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
  if (pooled && Pools::serves(size, static_cast<std::size_t>(align)))
    pools().deallocate(p, size);
  else
    ::operator delete(p, align);
}

Handled::Handled() {
  auto& slots = detail::handle_slots();
  auto& free = detail::free_slots();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
    detail::handle_slot_data = slots.data();
  }
  auto& slot = slots[index_];
  slot.target = this;
  generation_ = slot.generation;
}

Handled::~Handled() {
  auto& slot = detail::handle_slots()[index_];
  slot.target = nullptr;
  ++slot.generation;
  detail::free_slots().push_back(index_);
}

}  // namespace bw
