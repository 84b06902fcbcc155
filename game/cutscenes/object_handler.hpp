#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace bw {
struct Contact;
}

namespace brightwood {

// A found object: when the player walks into it, it vanishes, its cutscene plays and the next
// clue comes on; the last one wins the level (in the fifth level after the gangster is caught).
class object_handler : public SceneScript {
 public:
  bw::Ref<bw::Object> object_on, object_off, next_trigger, cut_scene;
  bw::Ref<bw::Object> footprints_on, footprints_off, gangster, gangster_cam;
  float wait1 = 0, wait2 = 0, wait3 = 0;
  bool isFinal = false, level1 = false, level4 = false, level5 = false, mode2 = false;

  void on_enable() override {}
  void on_trigger_enter(const bw::Contact& c) override;

  static void describe(bw::TypeBuilder<object_handler>& t);

 protected:
  bw::Sequence play() override;

 private:
  bool fired_ = false;
};

}  // namespace brightwood
