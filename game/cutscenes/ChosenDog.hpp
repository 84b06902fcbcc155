#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class MeshRenderer;
}  // namespace bw

namespace brightwood {

// A dog of a cutscene that looks like the player's: on its first activation it copies the model
// of the dog chosen on the dog stage ("SelectedDog") under its object, hat and glasses lists
// included, so the copy wears what the chosen dog wears in play. While the copy is shown the dog
// in play is not drawn (only its renderers go off: its body and triggers stay as they are), so a
// scene never shows the same dog twice.
class ChosenDog : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Object>> dogs;  // the dogs' models by dog id
  bw::Ref<bw::Object> Mydog;              // the copy

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  static void describe(bw::TypeBuilder<ChosenDog>& t);

 private:
  std::vector<bw::Ref<bw::MeshRenderer>> hidden_;  // the played dog's renderers this copy hid
};

}  // namespace brightwood
