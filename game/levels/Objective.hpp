#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Image;
class Text;
}  // namespace bw

namespace brightwood {

// One row of the task list panel; the panel writes the task's text into objectiveText, and the
// row shows how far its task has got: "hits/target" and the bar filled as far.
class Objective : public bw::Behaviour {
 public:
  bw::Ref<bw::Image> objectiveStatus;
  bw::Ref<bw::Text> objectiveText;
  bw::Ref<bw::Image> objectiveProgressFiller;
  bw::Ref<bw::Text> objectiveProgressText;

  void show_progress(int done, int target);

  static void describe(bw::TypeBuilder<Objective>& t);
};

}  // namespace brightwood
