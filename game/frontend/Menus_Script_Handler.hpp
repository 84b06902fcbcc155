/*
 * Keeps much of the menu's state in three parallel sets, one per game mode: a selection screen, a
 * parent for its levels, a rewarded-ad button, a level list, an unlock value and flags. The public
 * methods name their mode in the method name, while several private helpers take it as a number.
 * The rewarded-video and loading-screen calls come in through the two extra base classes, and
 * neither passes a mode.
 */
#pragma once
#include <string>
#include <vector>

#include "game/ads/RewardedVideoListenrer.hpp"
#include "game/customisation/LoadingScreenHost.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
// Declaring these three is enough here, because the header uses them only inside Ref and as a
// returned reference. A source file that calls into one needs its full header.
class Image;
class Slider;
class Preferences;
}  // namespace bw

namespace brightwood {

// The menu scene's controller: main menu, mode choice, the three level selections with their
// locks and watch-to-unlock offers, level start, settings and the outside links. On its first
// frame it also acts on the messages the gameplay scene leaves ("Direct_mode2", "Coming_GP").
class Menus_Script_Handler : public bw::Behaviour, public RewardedVideoListenrer, public LoadingScreenHost {
 public:
  // One static reference shared by the whole program, so it can be empty or outlive a scene's
  // object; test it before use.
  static inline bw::Ref<Menus_Script_Handler> msh;

  bw::Ref<bw::Object> main_menu_screen;
  bw::Ref<bw::Object> Dog_Selection_Panel;
  bw::Ref<bw::Object> dog_selection_3d;
  bw::Ref<bw::Object> Mode_Selections;
  bw::Ref<bw::Object> level_selection;
  bw::Ref<bw::Object> level_selection_Mode2;
  bw::Ref<bw::Object> level_selection_Mode3;
  bw::Ref<bw::Object> levelParent_Mode1;
  bw::Ref<bw::Object> levelParent_Mode2;
  bw::Ref<bw::Object> levelParent_Mode3;
  bw::Ref<bw::Object> rewardedAdsButton;
  bw::Ref<bw::Object> rewardedAdsButton_mode2;
  bw::Ref<bw::Object> rewardedAdsButton_mode3;
  bw::Ref<bw::Object> loadingScreenObject;
  bw::Ref<bw::Object> settings_Dialoug;
  bw::Ref<bw::Image> lowButton;
  bw::Ref<bw::Image> mediumButton;
  bw::Ref<bw::Image> highButton;
  std::string lowButton_ON, lowButton_OFF;
  std::string mediumButton_ON, mediumButton_OFF;
  std::string highButton_ON, highButton_OFF;
  bw::Ref<bw::Slider> volumeSilder_ref;
  bw::Ref<bw::Slider> musicSilder_ref;
  // Outside pages: web addresses, or pages shipped under docs/.
  std::string storePageLink;
  // It has no scheme, so open_address takes it as a shipped page and looks beside the data root.
  std::string privacyPolicyLink = "docs/privacy.html";
  std::string socialPageLink;

  std::vector<bw::Ref<bw::Object>> levels_Mode1, levels_Mode2, levels_Mode3;
  int playerPrefUnlockValue_mode1 = 0, playerPrefUnlockValue_mode2 = 0, playerPrefUnlockValue_mode3 = 0;
  bool inLevelSelection_mode1 = false, inLevelSelection_mode2 = false, inLevelSelection_mode3 = false;
  bool mode1 = false, mode2 = false, mode3 = false;

  void awake() override;
  void start() override;
  void update() override;

  void playButton();
  void Select_Dog();
  void Select_Mode1();
  void Select_Mode2();
  void Select_Mode3();
  void PlayLevel(int levelNumber);
  void PlayLevel_Mode2(int levelNumber_mode2);
  void PlayLevel_Mode3(int levelNumber_mode3);
  void showRewardedAd();
  void showRewardedAd_mode2();
  void showRewardedAd_mode3();
  // The callback has no argument, so which mode's offer was watched has to come from this object's
  // own state.
  void RewardedVideoComplete() override;
  void show_loading_screen() override;
  void backButton_Dogselection();
  void backbutton_Modeselection();
  void backButton_levelselection();
  void settingsDialoug(bool temp);
  void changeQuality_Settings(int temp);
  void rateUSButton();
  void privacyButton_Click();
  void moreAppsButton();
  void Facebook();

  void level_selection_initaliztion();
  void level_selection_initaliztion2();
  void level_selection_initaliztion3();
  void levelCheck_mode1();
  void levelCheck_mode2();
  void levelCheck_mode3();
  void rewardedAdCompleted();
  void rewardedAdCompleted_mode2();
  void rewardedAdCompleted_mode3();
  // A coroutine, of the same type as FallRespawn::fade_in, so its body can wait across frames.
  bw::Sequence loadScreenDisplay();

  static void describe(bw::TypeBuilder<Menus_Script_Handler>& t);

 private:
  // Only declared here: code that calls view() needs the full definition first, and changing its
  // members does not touch this header.
  struct ModeView;
  ModeView view(int mode);
  void open_level_selection(int mode);
  void check_levels(int mode);
  void play_level(int mode, int n);
  void grant_unlock(int mode);
  void select_mode(int mode);
  void show_rewarded_ad();
  void apply_quality(int choice);
  void show_quality(int choice);
  void mark_quality();
  // Const, yet it returns a writable reference, so even const methods can change the stored
  // preferences.
  bw::Preferences& prefs() const;
};

}  // namespace brightwood
