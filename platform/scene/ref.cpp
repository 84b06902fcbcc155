#include "platform/scene/ref.hpp"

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
