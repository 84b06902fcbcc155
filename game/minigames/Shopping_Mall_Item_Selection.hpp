#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The shopping panel: item N picked from the shelf leaves the shelf and the list; the panel
// closes itself after eight picks. Element 0 of both lists is never read.
class Shopping_Mall_Item_Selection : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> PurchasingItems;
  std::vector<bw::Ref<bw::Object>> Bucket;
  int i = 0;      // the last item picked
  int count = 0;  // items picked so far

  void OnClickItem1() { pick(1); }
  void OnClickItem2() { pick(2); }
  void OnClickItem3() { pick(3); }
  void OnClickItem4() { pick(4); }
  void OnClickItem5() { pick(5); }
  void OnClickItem6() { pick(6); }
  void OnClickItem7() { pick(7); }
  void OnClickItem8() { pick(8); }
  void CheckTotalAmount();

  static void describe(bw::TypeBuilder<Shopping_Mall_Item_Selection>& t);

 private:
  void pick(int n);
};

}  // namespace brightwood
