#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class RectTransform;
}

namespace brightwood {

struct Task_Model;

// The objective list: one row per task of the list a level announces when its tasks start.
// It listens only while active, and adds rows at every announcement.
class ListCreator : public bw::Behaviour {
 public:
  static constexpr float row_height = 134;

  bw::Ref<bw::Object> SpawnPoint;  // parent of the rows
  bw::Ref<bw::Object> item;        // the row template; carries an Objective
  bw::Ref<bw::RectTransform> content;
  int numberOfItems = 3;

  void on_enable() override;
  void on_disable() override;

  void ShowObjectives(std::vector<Task_Model>& objectives);

  static void describe(bw::TypeBuilder<ListCreator>& t);
};

}  // namespace brightwood
