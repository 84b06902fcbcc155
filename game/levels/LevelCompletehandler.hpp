#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// A level's finish zone: stops the player who walks or drives in, hides its marker and, after
// an arrival effect or the first level's ending cutscene, asks for the completion dialog.
// Child 0 is the arrival effect.
class LevelCompletehandler : public bw::Behaviour {
 public:
  bool isfinal = false;  // in the first level of the first mode: this zone plays the ending
  bw::Ref<bw::Object> cutScene;
  bw::Ref<bw::Object> controls;
  bw::Ref<bw::Object> Arrow;

  void on_trigger_enter(const bw::Contact& other) override;

  static void describe(bw::TypeBuilder<LevelCompletehandler>& t);

 private:
  bw::Sequence arrival(int level_mode1);
  bw::Sequence ending();
};

}  // namespace brightwood
