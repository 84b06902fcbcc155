/*
 * Handles picks in the shopping panel: each OnClickItem handler passes its fixed number to pick(),
 * which hides the item in both lists, counts the pick and lets CheckTotalAmount close the panel.
 */
#include "game/minigames/Shopping_Mall_Item_Selection.hpp"

#include "game/minigames/minigame_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Shopping_Mall_Item_Selection::pick(int n) {
  i = n;
  // A negative number turns into a huge index here, so the size checks below reject it as well.
  // The pick is counted even when an index is out of range.
  const auto k = static_cast<std::size_t>(n);
  if (k < Bucket.size()) kit::set_active(Bucket[k], false);
  if (k < PurchasingItems.size()) kit::set_active(PurchasingItems[k], false);
  count += 1;
  CheckTotalAmount();
}

void Shopping_Mall_Item_Selection::CheckTotalAmount() {
  // Only the exact count closes the panel; calling this handler directly adds no pick.
  if (count == 8) object()->set_active(false);
}

void Shopping_Mall_Item_Selection::describe(bw::TypeBuilder<Shopping_Mall_Item_Selection>& t) {
  using S = Shopping_Mall_Item_Selection;
  t.field<&S::PurchasingItems>("PurchasingItems", "element N is item N on the shelf (1 to 8; 0 unused)")
      .field<&S::Bucket>("Bucket", "element N is item N on the shopping list (1 to 8; 0 unused)")
      .handler<&S::OnClickItem1>("OnClickItem1")
      .handler<&S::OnClickItem2>("OnClickItem2")
      .handler<&S::OnClickItem3>("OnClickItem3")
      .handler<&S::OnClickItem4>("OnClickItem4")
      .handler<&S::OnClickItem5>("OnClickItem5")
      .handler<&S::OnClickItem6>("OnClickItem6")
      .handler<&S::OnClickItem7>("OnClickItem7")
      .handler<&S::OnClickItem8>("OnClickItem8")
      .handler<&S::CheckTotalAmount>("CheckTotalAmount");
}

BW_REGISTER_TYPE(Shopping_Mall_Item_Selection);

}  // namespace brightwood
