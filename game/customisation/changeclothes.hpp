#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// An in-level changing spot: the player walks in, presses the panel's button, the screen fades
// and the father comes out in `DadDress`; the level's finish opens.
class changeclothes : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> ClothChanging2d;
  bw::Ref<bw::Object> ClothChangingtrigger;
  bw::Ref<bw::Object> shirt;
  bw::Ref<bw::Object> FadeToBlack;
  bw::Ref<bw::Object> levelcompletetrigger;
  std::string boy_mat;   // material
  std::string DadDress;  // texture

  void on_trigger_enter(const bw::Contact& c) override;
  void ClothChangePressed();

  static void describe(bw::TypeBuilder<changeclothes>& t);

 private:
  bw::Sequence change();
};

}  // namespace brightwood
