#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/level_stats.hpp"
#include "game/kit/kit.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Text;
class Image;
class CanvasGroup;
class Camera;
class Animator;
}  // namespace bw

namespace brightwood {

// The gameplay scene's controller: activates the selected level of the active mode, offers the
// level's behaviours the screen services (objective, banners, fade, button groups), owns pause
// and the end of a level with its progression, and places the family's actors on the level's
// spawn points. Every win and loss of the game goes through level_complete_dailoug() or
// level_fail_dailoug(); only the first that takes effect counts.
class Gameplay_Script_Handler : public bw::Behaviour {
 public:
  static inline bw::Ref<Gameplay_Script_Handler> gsh;

  // Levels: child n of a mode's parent is level n; child 0 is never a level.
  bw::Ref<bw::Object> totalLevels_Parent_mode1, totalLevels_Parent_mode2, totalLevels_Parent_mode3;
  std::vector<bw::Ref<bw::Object>> totalLevels_mode1, totalLevels_mode2, totalLevels_mode3;
  int selectedLevel_Prefs_mode1 = 0, selectedLevel_Prefs_mode2 = 0, selectedLevel_Prefs_mode3 = 0;
  int unlockedLevel_Prefs_mode1 = 0, unlockedLevel_Prefs_mode2 = 0, unlockedLevel_Prefs_mode3 = 0;
  int selectedDog = 0;

  bw::Ref<bw::Object> City_Env;
  bw::Ref<bw::Object> loadingScreenObject;
  bool level_complete_test = false;
  bool level_fail_test = false;
  bool level_complete_or_fail_event = false;

  // Town areas and level-model pieces; the controller only holds them.
  bw::Ref<bw::Object> Market, Hospital, House, Petshop, Park, Traffic;
  bw::Ref<bw::Object> Tasks_Panel;
  bw::Ref<bw::CanvasGroup> Canvas, Canvas_CF;
  bw::Ref<bw::Object> Dogbuttons_anims, Run_trigger, Run_trigger2, Total_count_Object;
  bw::Ref<bw::Image> imageParent, imageFiller;
  bw::Ref<bw::Text> Total_Coins, Level_Coins;
  // The coins the HUD shows as earned in this play (the destruction levels' hits); paid into the
  // coin balance when the level completes.
  int earned_coins = 0;
  bw::Ref<bw::Object> Revive_panel;
  int option = 0;

  // Screens.
  bw::Ref<bw::Object> objective_dailoug;
  bw::Ref<bw::Object> secObjective_dailoug;
  std::vector<std::string> secObjective;
  bw::Ref<bw::Object> gp_1, gp_2, gp_3;
  bw::Ref<bw::Object> pause_dailoug;
  bw::Ref<bw::Object> level_complete, level_fail;
  bw::Ref<bw::Object> rate_us_dialoug;
  std::vector<bw::Ref<bw::Object>> _canvasList;
  bw::Ref<bw::Object> fadeToBlack;
  std::string storePage_URL;
  // The level-complete panel's line with the coins the level pays.
  bw::Ref<bw::Text> levelReward_text;

  // Actors, cameras and control groups.
  bw::Ref<bw::Object> thirdPersonPlayer_father, thirdPersonPlayer_Mother, thirdPersonPlayer_Son;
  bw::Ref<bw::Object> thirdPersonPlayerCam, thirdPersonControl;
  bw::Ref<bw::Object> playerCar, vehicleControls, vehicleCam;
  std::vector<bw::Ref<bw::Object>> TP_Dog_control;
  bw::Ref<bw::Object> Dog_cam;
  bw::Ref<bw::Object> Bark_Audiosource;
  bw::Ref<bw::Object> Slogan_panel, Hurt_panel;
  bw::Ref<bw::Image> Slogans, Hurt_Slogan;
  bw::Ref<bw::Text> Total_count_collisons, Main_Total_count_collisons;
  bw::Ref<bw::Object> Hit_count_Object;
  int Total_point_dummy = 0;
  bw::Ref<bw::Object> Skip_canvas;

  // Pieces of the scripted start-up sequences.
  bw::Ref<bw::Object> Son_withfather, playerCarEnter;
  bw::Ref<bw::Object> cameracutscene1, cameracutscene1_2;
  bw::Ref<bw::Object> Cutscene2, cutscene5, cutscene6, cutscene8, Cutscene10, training;
  bw::Ref<bw::Camera> Camera_main;

  void awake() override;
  void update() override;

  // Start-up.
  void loadNextLevel(int levelNumber);
  void loadNextLevel_mode2(int levelNumber);
  void loadNextLevel_mode3(int levelNumber);
  bw::Sequence loadScreenDisplay();
  int options_count() const { return option; }
  void options_count(int value) { option = value; }

  // Objectives, banners, fade.
  void initializeObjective_Text(std::string text_obj);
  void objective_text(std::string temp);
  void Ok_dailoug_pressed();
  void ShowSecondaryObjective(std::string obj);
  void openSecondaryObjective(int temp);
  void Ok_dailoug_pressedSec();
  void hide_all_game_play_buttons();
  void show_all_game_play_buttons();
  // A cutscene holds the gameplay buttons hidden while it plays: what would show or hide them
  // meanwhile (the objective's OK, a pause and resume) takes effect when the last hold ends.
  void hold_game_play_buttons();
  void release_game_play_buttons();
  // Started by the caller, often on its own behaviour; the fade-out half runs on the controller.
  // Its waits are in real time.
  bw::Sequence initFadeToBlack(float animSpeed);
  // The whole fade on the controller: it ends even when the caller's object goes first (a car
  // zone switching itself off, a mini-game closing, the level ending).
  void fade_to_black();

  // Pause and level end.
  void pause_game_play();
  void resume_game_play();
  void restart_game_play();
  void home();
  void level_complete_dailoug(float delay);
  void level_fail_dailoug();
  void next_button_pressed();
  void Direct_Mode2();
  void not_now_rate();
  void rateUSButton();

  // Actors and control schemes.
  void Dad_spawn();
  void Mom_Spawn();
  void Son_spawn();
  void Boy_Activation();
  void Dog_spawn();
  // A dog level shows only the dog buttons its play needs: the children of Dogbuttons_anims
  // named in `shown` stay on, the others go off (the walking controls' Jump is off unless the
  // level asks for it, see show_walker_jump).
  void show_dog_buttons(const std::vector<std::string>& shown);
  // The walking controls' Jump, shown only in a level whose way needs it.
  void show_walker_jump(bool shown);
  void Car_spawn();
  void Car_Parked();
  void loadCarControls();
  void loadThirdPersonControls();
  void hide_third_person_control();
  void hideAllControls();
  void showAllControls();
  void enableLevelCompleteTrigger();
  void taskHandler(int taskNum);
  void Show_Slogn();
  void Show_Hurt_Slogan();
  void Show_Total_collisions(int count, int Total_points, std::string Name);
  void Skip_button();
  void DogBark();
  void DogJump();
  void Laydown();
  void Attack();
  void Attack2();
  void jump_button();

  // Scripted start-up sequences.
  bw::Sequence delayedCutscene1();
  bw::Sequence delayedCutscene2();
  bw::Sequence delayedCutscene4();
  bw::Sequence delayedCutscene5();
  bw::Sequence delayedCutscene9();
  bw::Sequence delayedCutscene_level8();
  bw::Sequence delayedCutscene_level10();
  bw::Sequence Dog_training();

  // The level of the active mode now being played, if one was activated.
  bw::Object* current_level() const;

  static void describe(bw::TypeBuilder<Gameplay_Script_Handler>& t);

  // The dog in play: the chosen dog's object among TP_Dog_control, or nullptr.
  bw::Object* selected_dog_object() const;

 private:
  struct ModeView {
    int number;
    const char* word;  // of the design events
    bw::Ref<bw::Object>& parent;
    std::vector<bw::Ref<bw::Object>>& levels;
    int& selected;
    int& unlocked;
  };
  ModeView mode(int number);
  static bool mode_active(int number);

  // Lets scene data start a sequence through a handler of the sequence's own name.
  template <bw::Sequence (Gameplay_Script_Handler::*Seq)()>
  void run() {
    start_sequence((this->*Seq)());
  }

  void start_mode(int number);
  void activate_level(int number, int levelNumber);
  void complete_level(ModeView m);
  void fail_level(ModeView m);
  void next_level(ModeView m);
  void announce_completion(int mode, int level);
  bw::Sequence wait_for_delay(int number, float delay);
  LevelStats stats_;
  bool ending_scene_playing() const;
  bw::Sequence delayedPause(unsigned request);
  bool pause_shown() const;
  bool can_pause() const;
  void close_pause_for_level_end();
  bw::Sequence listenerOffAfterLevelEndClip();
  bw::Sequence delayedFreeze();
  bw::Sequence delayedButtonsOn(float seconds);
  bw::Sequence delayedBannerOff();
  bw::Sequence switchedScene(bw::Ref<bw::Object> scene, double seconds);

  void set_time_scale(double s) const;
  void design_event(const std::string& id) const;
  void show_banner(bw::Object* container, bw::Image* templ);
  void move_to_spawn(bw::Object* actor, int spawn_child) const;
  bw::Animator* selected_dog_animator() const;
  void dog_trigger(const char* trigger) const;

  // Bumped by every resume, so a pause still waiting for its half second knows it was called off.
  unsigned pause_requests_ = 0;
  // Which of the second and third button groups were showing when the pause dialog opened.
  bool gp_2_before_pause_ = false, gp_3_before_pause_ = false, paused_groups_saved_ = false;
  // Holds of running cutscenes, and whether each button group shows once they end.
  int button_holds_ = 0;
  bool held_shown_[3] = {false, false, false};
  bool group_shown(int i) const;
  void show_group(int i, bool on);
};

// The running controller, or nullptr with the kit's warning naming the caller and `call`.
Gameplay_Script_Handler* controller(const bw::Behaviour& caller, std::string_view call);

}  // namespace brightwood
