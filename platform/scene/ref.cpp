#include "platform/scene/ref.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace bw {
namespace detail {

namespace {
// The slots lie in one reserved range that never moves, so growing them copies nothing; pages are
// made ready a megabyte at a time, so fresh handles do not fault one page at a time.
class SlotTable {
 public:
  static constexpr std::size_t capacity = std::size_t{1} << 24;  // 16 Mi handles, 256 MiB reserved
  static constexpr std::size_t step = (1024 * 1024) / sizeof(HandleSlot);
  SlotTable() {
    void* m =
        mmap(nullptr, capacity * sizeof(HandleSlot), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    slots_ = static_cast<HandleSlot*>(m);
    handle_slot_data = slots_;
    size_ = 1;  // slot 0 is the null reference
    ready(1);
  }
  std::uint32_t add() {
    if (size_ == capacity) throw std::bad_alloc();
    ready(size_ + 1);
    return static_cast<std::uint32_t>(size_++);
  }
  HandleSlot& operator[](std::uint32_t i) { return slots_[i]; }

 private:
  void ready(std::size_t needed) {
    if (needed <= ready_) return;
    const std::size_t upto = std::min(capacity, (needed + step - 1) / step * step);
    // A hint: kernels without it fault the pages in as they are first written.
    madvise(slots_ + ready_, (upto - ready_) * sizeof(HandleSlot), MADV_POPULATE_WRITE);
    ready_ = upto;
  }
  HandleSlot* slots_ = nullptr;
  std::size_t size_ = 0;
  std::size_t ready_ = 0;
};

// Never destroyed: objects of static worlds may outlive every static.
SlotTable& handle_slots() {
  static auto* slots = new SlotTable();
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
      s.next = new_slab();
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
  // Slabs are cut from 2 MB chunks the kernel may back with one huge page each: a level's first
  // load then takes a few page faults instead of one per 4 KB of fresh objects.
  std::byte* new_slab() {
    if (chunk_left_ < slab) {
      chunk_ = map_chunk();
      chunk_left_ = chunk;
    }
    std::byte* p = chunk_;
    chunk_ += slab;
    chunk_left_ -= slab;
    return p;
  }
  static std::byte* map_chunk() {
    // Twice the size, so an aligned chunk lies inside; the ends are given back.
    void* m = mmap(nullptr, 2 * chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    auto* base = static_cast<std::byte*>(m);
    const auto at = reinterpret_cast<std::uintptr_t>(base);
    std::byte* aligned = base + ((chunk - at % chunk) % chunk);
    if (aligned > base) munmap(base, static_cast<std::size_t>(aligned - base));
    if (std::byte* end = aligned + chunk; end < base + 2 * chunk) munmap(end, static_cast<std::size_t>(base + 2 * chunk - end));
    madvise(aligned, chunk, MADV_POPULATE_WRITE);  // a hint: older kernels fault page by page
    return aligned;
  }
  static constexpr std::size_t chunk = 2 * 1024 * 1024;
  Size sizes_[largest / step + 1];
  std::byte* chunk_ = nullptr;
  std::size_t chunk_left_ = 0;
};

Pools& pools() {
  // Never destroyed: objects of static worlds may outlive every static.
  static auto* p = new Pools();
  return *p;
}
}  // namespace

namespace detail {
void* pool_allocate(std::size_t size) {
  return pooled && Pools::serves(size, alignof(std::max_align_t)) ? pools().allocate(size) : ::operator new(size);
}
void pool_deallocate(void* p, std::size_t size) noexcept {
  if (pooled && Pools::serves(size, alignof(std::max_align_t)))
    pools().deallocate(p, size);
  else
    ::operator delete(p);
}
}  // namespace detail

void* Handled::operator new(std::size_t size) { return detail::pool_allocate(size); }

void* Handled::operator new(std::size_t size, std::align_val_t align) {
  return pooled && Pools::serves(size, static_cast<std::size_t>(align)) ? pools().allocate(size) : ::operator new(size, align);
}

void Handled::operator delete(void* p, std::size_t size) noexcept { detail::pool_deallocate(p, size); }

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
    index_ = slots.add();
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
