#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The way out of a father-routine level: the player getting here is out, the countdown stops
// and the outside is shown; when the routine no longer decides the ending, getting out completes
// the level. Acts once.
class exit_trigger : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> dad_handler;
  bw::Ref<bw::Object> timer;
  std::vector<bw::Ref<bw::Object>> item_to_show, item_to_hide;

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<exit_trigger>& t);
};

}  // namespace brightwood
