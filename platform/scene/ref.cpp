#include "platform/scene/ref.hpp"

#include <memory_resource>

namespace bw {
namespace detail {

std::vector<HandleSlot>& handle_slots() {
  static std::vector<HandleSlot> slots(1);  // slot 0 is the null reference
  return slots;
}

namespace {
std::vector<std::uint32_t>& free_slots() {
  static std::vector<std::uint32_t> list;
  return list;
}
}  // namespace

}  // namespace detail

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;  // the sanitizer sees every freed object on its own
#else
constexpr bool pooled = true;
#endif

std::pmr::memory_resource& pool() {
  // Never destroyed: objects of static worlds may outlive any static resource.
  static auto* resource = new std::pmr::unsynchronized_pool_resource();
  return *resource;
}
}  // namespace

void* Handled::operator new(std::size_t size) {
  return pooled ? pool().allocate(size, alignof(std::max_align_t)) : ::operator new(size);
}

void* Handled::operator new(std::size_t size, std::align_val_t align) {
  return pooled ? pool().allocate(size, static_cast<std::size_t>(align)) : ::operator new(size, align);
}

void Handled::operator delete(void* p, std::size_t size) noexcept {
  if (pooled)
    pool().deallocate(p, size, alignof(std::max_align_t));
  else
    ::operator delete(p, size);
}

void Handled::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
  if (pooled)
    pool().deallocate(p, size, static_cast<std::size_t>(align));
  else
    ::operator delete(p, size, align);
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
