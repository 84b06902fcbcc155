#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A button's way of moving between menu screens that need no logic of their own (opening the
// dog stage, the dress screen or the garage, and the way back from them): Switch() hides one
// set of objects and shows another.
class ScreenSwitch : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> show;
  std::vector<bw::Ref<bw::Object>> hide;
  bool click_sound = true;

  void Switch();

  static void describe(bw::TypeBuilder<ScreenSwitch>& t);
};

}  // namespace brightwood
