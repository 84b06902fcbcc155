/*
 * Drives the front end: it switches screens, opens unlocked level buttons, starts the gameplay
 * scene and applies the graphics quality. view() binds a mode number to that mode's fields, keys
 * and event prefix, so one set of methods serves all three modes. awake() collects the level
 * buttons, then start() restores stored settings and picks the first screen. Progress lives in the
 * preferences: a rewarded advertisement raises the unlock value, check_levels() opens buttons from
 * it, and play_level() stores the chosen level before loading the scene.
 */
#include "game/frontend/Menus_Script_Handler.hpp"

#include <algorithm>
#include <limits>

#include "game/ads/AdsController.hpp"
#include "game/audio/SoundManager_Script.hpp"
#include "game/customisation/characterSelectionDad.hpp"
#include "game/frontend/SettingsScreen.hpp"
#include "game/frontend/open_address.hpp"
#include "game/kit/kit.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "game/state/stored.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/call.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/analytics.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace brightwood {

using kit::set_active;

// One mode's part of the menu, so the three level selections share one implementation.
struct Menus_Script_Handler::ModeView {
  // The reference members point into the handler, so writing through a view changes the handler
  // itself, and a view must not outlive it.
  std::vector<bw::Ref<bw::Object>>& levels;
  bw::Ref<bw::Object>& screen;
  // Points at the handler's reference, which may itself be empty; the pointer is set for all three
  // modes.
  bw::Ref<bw::Object>* offer;  // watch-to-unlock button
  int& unlock_value;
  bool& in_level_selection;
  std::string unlock_key;
  std::string selected_key;
  // The level number is appended to this prefix, so level 4 of the first mode sends
  // "Level_Clicked_modeone_4".
  const char* clicked_event;
};

// A fresh view is built on each call. Every number other than 1 and 2 falls to the third mode, so
// a wrong mode is not reported here.
Menus_Script_Handler::ModeView Menus_Script_Handler::view(int mode) {
  switch (mode) {
    case 1:
      return {levels_Mode1,           level_selection,           &rewardedAdsButton,           playerPrefUnlockValue_mode1,
              inLevelSelection_mode1, Keys::unlockLevel_mode(1), Keys::Selected_level_mode(1), "Level_Clicked_modeone_"};
    case 2:
      return {levels_Mode2,           level_selection_Mode2,     &rewardedAdsButton_mode2,     playerPrefUnlockValue_mode2,
              inLevelSelection_mode2, Keys::unlockLevel_mode(2), Keys::Selected_level_mode(2), "Level_Clicked_modetwo_"};
    default:
      return {levels_Mode3,           level_selection_Mode3,     &rewardedAdsButton_mode3,     playerPrefUnlockValue_mode3,
              inLevelSelection_mode3, Keys::unlockLevel_mode(3), Keys::Selected_level_mode(3), "Level_Clicked_modethree_"};
  }
}

namespace {

// Keeps the order of the children, which makes index 0 level 1. A missing parent gives an empty
// list, and that mode then has no buttons to open.
std::vector<bw::Ref<bw::Object>> children_of(const bw::Ref<bw::Object>& parent) {
  std::vector<bw::Ref<bw::Object>> out;
  if (!parent) return out;
  for (std::size_t i = 0; i < parent->child_count(); ++i) out.emplace_back(parent->child(i));
  return out;
}

// Without an analytics facility the event is dropped, so the menu also works where none is
// provided.
void design_event(bw::World* w, const std::string& id) {
  if (auto* a = w->facility<bw::Analytics>()) a->design_event(id);
}

}  // namespace

// The facility is dereferenced without a test, so the world this menu runs in must provide
// preferences.
bw::Preferences& Menus_Script_Handler::prefs() const { return *world()->facility<bw::Preferences>(); }

void Menus_Script_Handler::awake() {
  // Back to normal speed, whatever scale the world had until now.
  world()->time().time_scale = 1.0;
  msh = this;
  LoadingScreenHost::host = this;
  // The lists must be filled before start(), which may go through playButton() into check_levels()
  // and read them there.
  levels_Mode1 = children_of(levelParent_Mode1);
  levels_Mode2 = children_of(levelParent_Mode2);
  levels_Mode3 = children_of(levelParent_Mode3);
  // Up from the moment the menu loads, not from its start: a press in the frame before that
  // would reach the buttons under it.
  set_active(loadingScreenObject, true);
}

void Menus_Script_Handler::start() {
  SoundManager_Script* sound = SoundManager_Script::_instance.get();
  // The menu may be started on its own (a test, a broken splash): then it simply stays silent.
  if (sound != nullptr) {
    // A level end switches the kept listener off; without this the menu after it is mute.
    if (bw::AudioListener* l = sound->listener()) l->set_enabled(true);
    sound->playMusic_Sound(sound->mmSound);
  }
  // The sequence is started, not awaited: the rest of start() arranges the screens while the
  // loading screen covers them.
  start_sequence(loadScreenDisplay());
  // The stored graphics choice, once the player made one.
  if (const int q = prefs().get_int(Keys::QualityChoice, 0); q >= 1 && q <= 3) apply_quality(q);

  // A one-time request to land on the second mode's level selection; it is removed below, so the
  // next menu load takes the normal path.
  const bool direct = prefs().get_int(Keys::Direct_mode2, 0) == 1;
  if (direct) {
    // Repeats the presses that lead to the second mode, and the order matters. playButton() sets
    // the third mode's flag and Select_Dog() opens the mode selection, so Select_Mode2() has to
    // follow both to set its own flag and close that screen.
    playButton();
    Select_Dog();
    // The stage wakes only when it is first opened, which this path never does: then the stored
    // dog stays as it is, as it should, and that is no cause for a warning.
    if (characterSelectionDad* stage = characterSelectionDad::Dsg.get()) stage->select_button();
    Select_Mode2();
    prefs().remove(Keys::Direct_mode2);
    // playButton above opened the third mode's screen on the way; the second mode's is the goal.
    set_active(level_selection_Mode3, false);
  }
  // The second one-time request, also removed once read. With it alone the menu opens on the third
  // mode's level selection; with neither request the main menu is shown.
  if (prefs().get_string(Keys::Coming_GP) == Keys::Coming_GP_yes) {
    prefs().remove(Keys::Coming_GP);
    // After the direct path the menu stays on the second mode; running playButton again would
    // set the third mode's flag and open its screen beside it.
    if (!direct) playButton();
    set_active(main_menu_screen, false);
  } else if (!direct) {
    set_active(main_menu_screen, true);
  }

  // The sliders are handed over and the stored volumes applied, with the defaults passed along for
  // values not yet saved. Without a sound manager none of this happens.
  if (sound != nullptr) {
    sound->use_sliders(volumeSilder_ref, musicSilder_ref);
    sound->set_AudioListinerVolume(stored::volume(prefs(), Keys::savedVolume, Keys::savedVolume_default));
    sound->set_AudioListinerMusic(stored::volume(prefs(), Keys::savedMusicVolume, Keys::savedMusicVolume_default));
  }
}

void Menus_Script_Handler::update() {
  if (!(inLevelSelection_mode1 && inLevelSelection_mode2 && inLevelSelection_mode3)) return;
  const bw::Input* input = world()->facility<bw::Input>();
  if (input != nullptr && input->key_down(bw::Key::back)) backButton_Dogselection();
}

bw::Sequence Menus_Script_Handler::loadScreenDisplay() {
  set_active(loadingScreenObject, true);
  co_await bw::wait(4.0);
  set_active(loadingScreenObject, false);
}

void Menus_Script_Handler::show_loading_screen() { set_active(loadingScreenObject, true); }

// Goes straight to the third mode's level selection, past the dog and mode screens. It does the
// same as select_mode(3) except that it closes the main menu rather than the mode selection and
// sends no analytics event.
void Menus_Script_Handler::playButton() {
  kit::click();
  set_active(main_menu_screen, false);
  GameConstants::Mode1 = false;
  GameConstants::Mode2 = false;
  GameConstants::Mode3 = true;
  set_active(level_selection_Mode3, true);
  inLevelSelection_mode3 = true;
  level_selection_initaliztion3();
}

// Only changes screens. The dog itself is handled by the stage's select_button(), which is why
// start() calls that separately.
void Menus_Script_Handler::Select_Dog() {
  kit::click();
  set_active(Dog_Selection_Panel, false);
  set_active(dog_selection_3d, false);
  set_active(Mode_Selections, true);
}

// The mode must be 1, 2 or 3: view() accepts other numbers, but the event name is read from a
// three-entry table at mode - 1. Exactly one of the three GameConstants flags is set afterwards.
void Menus_Script_Handler::select_mode(int mode) {
  static constexpr const char* clicked[] = {"modeone_clicked", "modetwo_clicked", "modethree_clicked"};
  kit::click();
  GameConstants::Mode1 = mode == 1;
  GameConstants::Mode2 = mode == 2;
  GameConstants::Mode3 = mode == 3;
  set_active(Mode_Selections, false);
  ModeView v = view(mode);
  set_active(v.screen, true);
  // Written through the view's reference, so this sets the handler's own flag for the mode.
  v.in_level_selection = true;
  open_level_selection(mode);
  design_event(world(), clicked[mode - 1]);
}

void Menus_Script_Handler::Select_Mode1() { select_mode(1); }
void Menus_Script_Handler::Select_Mode2() { select_mode(2); }
void Menus_Script_Handler::Select_Mode3() { select_mode(3); }

void Menus_Script_Handler::open_level_selection(int mode) {
  world()->time().time_scale = 1.0;
  ModeView v = view(mode);
  // Once the unlock value reaches the number of levels there is nothing left to offer: with 10
  // levels the button goes at 10. It is only ever hidden here, not shown again.
  if (v.offer != nullptr &&
      stored::unlock_value(prefs(), mode, static_cast<int>(v.levels.size())) >= static_cast<int>(v.levels.size()))
    set_active(*v.offer, false);
  check_levels(mode);
}

void Menus_Script_Handler::level_selection_initaliztion() { open_level_selection(1); }
void Menus_Script_Handler::level_selection_initaliztion2() { open_level_selection(2); }
void Menus_Script_Handler::level_selection_initaliztion3() { open_level_selection(3); }

// Opens buttons but never locks one, so the buttons must start out locked in the scene. Running it
// again is harmless, and both opening a selection and granting a reward end with it.
void Menus_Script_Handler::check_levels(int mode) {
  ModeView v = view(mode);
  v.unlock_value = stored::unlock_value(prefs(), mode, static_cast<int>(v.levels.size()));
  // The value may pass the number of levels, since finishing the last one leaves it one higher.
  // With 10 levels and a value of 11, the clamp keeps the loop at indices 0 to 9.
  const int open = std::clamp(v.unlock_value, 0, static_cast<int>(v.levels.size()));
  for (int i = 0; i < open; ++i) {
    bw::Object* button = v.levels[i].get();
    if (button == nullptr) continue;
    // The first child is the lock picture. play_level() reads the same child to decide whether a
    // level may start, so it has to stay first under the button.
    if (button->child_count() > 0) button->child(0)->set_active(false);
    if (auto* b = button->get<bw::Button>()) b->interactable = true;
  }
}

void Menus_Script_Handler::levelCheck_mode1() { check_levels(1); }
void Menus_Script_Handler::levelCheck_mode2() { check_levels(2); }
void Menus_Script_Handler::levelCheck_mode3() { check_levels(3); }

// Levels count from 1 while the list counts from 0, so level 3 looks at index 2. A refused press
// returns before the click sound and changes nothing.
void Menus_Script_Handler::play_level(int mode, int n) {
  ModeView v = view(mode);
  if (n < 1) return;
  if (n <= 9) {
    // Levels from 10 on are started whatever their lock shows; below that a shown lock wins.
    if (n > static_cast<int>(v.levels.size())) return;
    bw::Object* button = v.levels[n - 1].get();
    if (button == nullptr) return;
    // A button without children has no lock to show and counts as open.
    if (button->child_count() > 0 && button->child(0)->active_self()) return;
  }
  kit::click();
  set_active(loadingScreenObject, true);
  // Stored before the scene is loaded, as the load call carries no level number. The mode is not
  // stored here; its GameConstants flag was set when the selection was opened.
  prefs().set_int(v.selected_key, n);
  design_event(world(), v.clicked_event + std::to_string(n));
  world()->load_scene(scenes::gameplay);
}

void Menus_Script_Handler::PlayLevel(int levelNumber) { play_level(1, levelNumber); }
void Menus_Script_Handler::PlayLevel_Mode2(int levelNumber_mode2) { play_level(2, levelNumber_mode2); }
void Menus_Script_Handler::PlayLevel_Mode3(int levelNumber_mode3) { play_level(3, levelNumber_mode3); }

// Passes this menu along with the request so that the controller has an object to report the
// result to.
void Menus_Script_Handler::show_rewarded_ad() {
  bw::call_instance(this, AdsController::AdUtility, "AdsController.AdUtility.ShowRewardedAd",
                    [this](AdsController& ads) { ads.ShowRewardedAd(this); });
}

// The mode has to be noted before the advertisement is requested, because RewardedVideoComplete()
// takes no argument and learns from these flags which mode to reward. Setting one clears the other
// two.
void Menus_Script_Handler::showRewardedAd() {
  mode1 = true;
  mode2 = mode3 = false;
  show_rewarded_ad();
}

void Menus_Script_Handler::showRewardedAd_mode2() {
  mode2 = true;
  mode1 = mode3 = false;
  show_rewarded_ad();
}

void Menus_Script_Handler::showRewardedAd_mode3() {
  mode3 = true;
  mode1 = mode2 = false;
  show_rewarded_ad();
}

// With no flag set, nothing is granted.
void Menus_Script_Handler::RewardedVideoComplete() {
  if (mode1)
    rewardedAdCompleted();
  else if (mode2)
    rewardedAdCompleted_mode2();
  else if (mode3)
    rewardedAdCompleted_mode3();
}

// Raises the stored unlock value by one, up to a limit, and refreshes the buttons. With 10 levels
// the limit is 11: a stored 4 becomes 5, while 11 stays as it is.
void Menus_Script_Handler::grant_unlock(int mode) {
  ModeView v = view(mode);
  // One past the last level is where completing it leaves the value: a reward beyond that opens
  // nothing, and an offer paid out again and again must not overflow the counter.
  const int all_open = v.levels.empty() ? std::numeric_limits<int>::max() : static_cast<int>(v.levels.size()) + 1;
  const int unlocked = stored::unlock_value(prefs(), mode, static_cast<int>(v.levels.size()));
  if (unlocked < all_open) prefs().set_int(v.unlock_key, unlocked + 1);
  // The value is read again after the write, so the reward that opens the last level, 9 to 10 out
  // of 10, also takes the offer away.
  if (v.offer != nullptr &&
      stored::unlock_value(prefs(), mode, static_cast<int>(v.levels.size())) >= static_cast<int>(v.levels.size()))
    set_active(*v.offer, false);
  // Opens the new level's button at once, without the selection having to be reopened.
  check_levels(mode);
}

void Menus_Script_Handler::rewardedAdCompleted() { grant_unlock(1); }
void Menus_Script_Handler::rewardedAdCompleted_mode2() { grant_unlock(2); }
void Menus_Script_Handler::rewardedAdCompleted_mode3() { grant_unlock(3); }

void Menus_Script_Handler::backButton_Dogselection() {
  kit::click();
  set_active(Dog_Selection_Panel, false);
  set_active(dog_selection_3d, false);
  set_active(main_menu_screen, true);
}

void Menus_Script_Handler::backbutton_Modeselection() {
  set_active(Mode_Selections, false);
  set_active(main_menu_screen, true);
  GameConstants::Mode1 = false;
  GameConstants::Mode2 = false;
  kit::click();
}

void Menus_Script_Handler::backButton_levelselection() {
  kit::click();
  GameConstants::clear();
  set_active(main_menu_screen, true);
  set_active(level_selection_Mode3, false);
  inLevelSelection_mode1 = false;
}

// True opens the dialog and false closes it. Only opening refreshes the contents, and it does so
// each time, because the quality may have changed since the last visit.
void Menus_Script_Handler::settingsDialoug(bool temp) {
  kit::click();
  set_active(settings_Dialoug, temp);
  if (!temp) return;
  mark_quality();
  // The settings screen is looked for on this same object; without one the dialog still opens.
  if (auto* screen = object()->get<SettingsScreen>()) screen->show();
}

// Accepts 1 for low, 2 for medium and 3 for high. Other numbers only make the click sound, which
// keeps them out of the preferences and out of apply_quality()'s table.
void Menus_Script_Handler::changeQuality_Settings(int temp) {
  kit::click();
  if (temp < 1 || temp > 3) return;
  apply_quality(temp);
  // Saved here rather than in apply_quality(), which start() also uses to put back a choice that
  // is already stored.
  prefs().set_int(Keys::QualityChoice, temp);
}

// The choice the graphics are at is the one marked, whoever set them.
void Menus_Script_Handler::mark_quality() {
  const auto* rs = world()->facility<bw::RenderSettings>();
  // Without render settings level 3 is assumed, which marks the medium button.
  const int level = rs != nullptr ? rs->quality_level() : 3;
  // The reverse of the table in apply_quality(), so the two must change together. A level outside
  // that table, such as 2, gives 0 and marks no button.
  show_quality(level == 1 ? 1 : level == 3 ? 2 : level == 5 ? 3 : 0);
}

// Requires 1 to 3, because the table is indexed without a check; both callers test the range
// first.
void Menus_Script_Handler::apply_quality(int temp) {
  struct Choice {
    int level;
    int anti_aliasing;
  };
  static constexpr Choice choices[] = {{1, 0}, {3, 0}, {5, 1}};
  // Choice 3 reads index 2, which is quality level 5 with anti-aliasing 1.
  const Choice c = choices[temp - 1];
  if (auto* rs = world()->facility<bw::RenderSettings>()) {
    rs->set_quality_level(c.level, false);
    // Set after the quality level, so that these two values have the last word should the level
    // bring its own.
    rs->set_vsync_count(0);
    rs->set_antialiasing(c.anti_aliasing);
  }
  // The buttons are marked even when there are no render settings to change.
  show_quality(temp);
}

// Sets all three images on each call, so the earlier mark is cleared along with setting the new
// one; 0 turns all of them off. An empty image reference is skipped.
void Menus_Script_Handler::show_quality(int temp) {
  auto show = [](const bw::Ref<bw::Image>& image, bool on, const std::string& on_sprite, const std::string& off_sprite) {
    if (bw::Image* i = image.get()) i->sprite = on ? on_sprite : off_sprite;
  };
  show(lowButton, temp == 1, lowButton_ON, lowButton_OFF);
  show(mediumButton, temp == 2, mediumButton_ON, mediumButton_OFF);
  show(highButton, temp == 3, highButton_ON, highButton_OFF);
}

void Menus_Script_Handler::rateUSButton() {
  kit::click();
  // Sent on the press, before the store page is opened, so it counts visits to the page and not
  // ratings given.
  design_event(world(), "Rated_from_Main_Menu");
  open_address(world(), storePageLink);
}

void Menus_Script_Handler::privacyButton_Click() {
  kit::click();
  open_address(world(), privacyPolicyLink);
}

void Menus_Script_Handler::moreAppsButton() { kit::click(); }

void Menus_Script_Handler::Facebook() { open_address(world(), socialPageLink); }

// Lists the scene references, sprites, addresses and button handlers. Running state is left out,
// such as the level lists, unlock values and mode flags: the lists are built in awake() from the
// three parents, whose child order therefore sets the level numbers.
void Menus_Script_Handler::describe(bw::TypeBuilder<Menus_Script_Handler>& t) {
  using M = Menus_Script_Handler;
  t.field<&M::main_menu_screen>("main_menu_screen", "the main menu")
      .field<&M::Dog_Selection_Panel>("Dog_Selection_Panel", "the dog selection's panel")
      .field<&M::dog_selection_3d>("dog_selection_3d", "the dog selection's 3D stage")
      .field<&M::Mode_Selections>("Mode_Selections", "the mode selection screen")
      .field<&M::level_selection>("level_selection", "the first mode's level selection")
      .field<&M::level_selection_Mode2>("level_selection_Mode2", "the second mode's level selection")
      .field<&M::level_selection_Mode3>("level_selection_Mode3", "the third mode's level selection")
      .field<&M::levelParent_Mode1>("levelParent_Mode1", "parent of the first mode's level buttons, level 1 first")
      .field<&M::levelParent_Mode2>("levelParent_Mode2", "parent of the second mode's level buttons, level 1 first")
      .field<&M::levelParent_Mode3>("levelParent_Mode3", "parent of the third mode's level buttons, level 1 first")
      .field<&M::rewardedAdsButton>("rewardedAdsButton", "the first mode's watch-to-unlock button")
      .field<&M::rewardedAdsButton_mode2>("rewardedAdsButton_mode2", "the second mode's watch-to-unlock button")
      .field<&M::rewardedAdsButton_mode3>("rewardedAdsButton_mode3", "the third mode's watch-to-unlock button")
      .field<&M::loadingScreenObject>("loadingScreenObject", "the loading screen")
      .field<&M::settings_Dialoug>("settings_Dialoug", "the settings dialog")
      .field<&M::lowButton>("lowButton", "image of the low quality button")
      .field<&M::mediumButton>("mediumButton", "image of the medium quality button")
      .field<&M::highButton>("highButton", "image of the high quality button")
      .field<&M::lowButton_ON>("lowButton_ON", "sprite of the selected low quality button")
      .field<&M::lowButton_OFF>("lowButton_OFF", "sprite of the unselected low quality button")
      .field<&M::mediumButton_ON>("mediumButton_ON", "sprite of the selected medium quality button")
      .field<&M::mediumButton_OFF>("mediumButton_OFF", "sprite of the unselected medium quality button")
      .field<&M::highButton_ON>("highButton_ON", "sprite of the selected high quality button")
      .field<&M::highButton_OFF>("highButton_OFF", "sprite of the unselected high quality button")
      .field<&M::volumeSilder_ref>("volumeSilder_ref", "the master-volume slider")
      .field<&M::musicSilder_ref>("musicSilder_ref", "the music slider")
      .field<&M::storePageLink>("storePageLink", "address of the game's store page (rate button)")
      .field<&M::privacyPolicyLink>("privacyPolicyLink", "address of the privacy policy page")
      .field<&M::socialPageLink>("socialPageLink", "address of the maker's social-network page")
      .handler<&M::playButton>("playButton")
      .handler<&M::Select_Dog>("Select_Dog")
      .handler<&M::Select_Mode1>("Select_Mode1")
      .handler<&M::Select_Mode2>("Select_Mode2")
      .handler<&M::Select_Mode3>("Select_Mode3")
      .handler<&M::PlayLevel>("PlayLevel")
      .handler<&M::PlayLevel_Mode2>("PlayLevel_Mode2")
      .handler<&M::PlayLevel_Mode3>("PlayLevel_Mode3")
      .handler<&M::showRewardedAd>("showRewardedAd")
      .handler<&M::showRewardedAd_mode2>("showRewardedAd_mode2")
      .handler<&M::showRewardedAd_mode3>("showRewardedAd_mode3")
      .handler<&M::backButton_Dogselection>("backButton_Dogselection")
      .handler<&M::backbutton_Modeselection>("backbutton_Modeselection")
      .handler<&M::backButton_levelselection>("backButton_levelselection")
      .handler<&M::settingsDialoug>("settingsDialoug")
      .handler<&M::changeQuality_Settings>("changeQuality_Settings")
      .handler<&M::rateUSButton>("rateUSButton")
      .handler<&M::privacyButton_Click>("privacyButton_Click")
      .handler<&M::moreAppsButton>("moreAppsButton")
      .handler<&M::Facebook>("Facebook");
}

BW_REGISTER_TYPE(Menus_Script_Handler);

}  // namespace brightwood
