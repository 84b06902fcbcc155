#pragma once
#include <vector>

#include "game/ads/RewardedVideoListenrer.hpp"
#include "game/cutscenes/TransitionTween.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The dog stage: the dogs side by side, a camera gliding between them, locks that open by
// progress or a rewarded advertisement, and each unlocked dog's hat and glasses lists.
class characterSelectionDad : public bw::Behaviour, public RewardedVideoListenrer {
 public:
  // One reference for the whole program, set in awake.
  static inline bw::Ref<characterSelectionDad> Dsg;

  std::vector<bw::Ref<bw::Object>> characters;
  std::vector<bw::Ref<bw::Object>> locks;
  std::vector<TransitionTween> CameraTransform;
  bw::Ref<bw::Object> cameraObject;
  // Used as a position in the lists above and written to the preferences as the selected dog, so
  // reordering the dogs changes what a stored choice means.
  int index = 0;
  bw::Ref<bw::Object> select_btn;
  bw::Ref<bw::Object> video_btn;
  bw::Ref<bw::Object> Ads_0n_buttons;
  bw::Ref<bw::Object> Dog_Unlocking_Anim;
  std::vector<bw::Ref<bw::Object>> Dog_cards;
  bw::Ref<bw::Object> Pet_selection_button;
  bw::Ref<bw::Object> Pet_Glasses_button;
  bw::Ref<bw::Object> Pet_hat_buttons;
  std::vector<bw::Ref<bw::Object>> Hats_parents;
  std::vector<bw::Ref<bw::Object>> Glasses_parents;
  bw::Ref<bw::Object> select_button_hat;
  bw::Ref<bw::Object> select_button_glasses;
  bw::Ref<bw::Object> nextHat, previousHat, nextGlasses, previousGlasses;

  void awake() override;
  void on_enable() override;

  void Next();
  void Previous();
  void select_button();
  void show_rewarded();
  // Grants the unlock to the dog at `index`; merely asking for the advertisement grants nothing.
  void RewardedVideoComplete() override;
  void Open_Hat_selection();
  void Open_Glasses_selection();
  void NextHat();
  void PreviousHat();
  void NextGlasses();
  void PreviousGlasses();
  void Set_Hat();
  void Set_Glasses();
  void Back_From_Hats();
  void Back_From_Glasses();

  static void describe(bw::TypeBuilder<characterSelectionDad>& t);

 private:
  void unlock_by_progress();
  void stack_cards(const std::vector<bw::Object*>& shown);
  int first_dog_to_show() const;
  void camera_glide();
  void lock_display();
  bool unlocked(int dog) const;
  // Where scene data put each of Dog_cards, taken before stack_cards first moves one.
  std::vector<bw::Vec2> card_places_;
};

}  // namespace brightwood
