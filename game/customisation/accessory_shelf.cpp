#include "game/customisation/accessory_shelf.hpp"

#include <algorithm>

#include "game/customisation/screen_helpers.hpp"

namespace brightwood::customisation {

void show_only(const std::vector<bw::Ref<bw::Object>>& items, int id) {
  for (std::size_t i = 0; i < items.size(); ++i) kit::set_active(items[i], static_cast<int>(i) == id);
}

int step(int current, int by, std::size_t count) {
  const int n = static_cast<int>(count);
  if (n == 0) return 0;
  // `current` may come from the store or scene data: out of the list it starts from an end.
  const int next = std::clamp(current, 0, n - 1) + by;
  if (next >= n) return 0;
  if (next < 0) return n - 1;
  return next;
}

void set_choosable(const bw::Ref<bw::Object>& lockImage, const bw::Ref<bw::Object>& lockbutton,
                   const bw::Ref<bw::Object>& Selectbutton) {
  kit::set_active(Selectbutton, true);
  kit::set_active(lockImage, false);
  kit::set_active(lockbutton, false);
}

}  // namespace brightwood::customisation
