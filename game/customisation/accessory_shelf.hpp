#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood::customisation {

// What the hat and glasses lists share: one item of a list shown, stepping round it.
// Only the item at `id` is active; an id outside the list shows none.
void show_only(const std::vector<bw::Ref<bw::Object>>& items, int id);
// One step forward or back, wrapping at both ends; 0 for an empty list.
int step(int current, int by, std::size_t count);
// Hides the lock image and lock button, shows the choose button: every item can be chosen.
void set_choosable(const bw::Ref<bw::Object>& lockImage, const bw::Ref<bw::Object>& lockbutton,
                   const bw::Ref<bw::Object>& Selectbutton);

}  // namespace brightwood::customisation
