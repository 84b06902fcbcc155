#pragma once
#include <string>
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Animator;
class AudioSource;
}  // namespace bw

namespace brightwood {

// What the five father-routine scripts share. Enabling the behaviour runs the routine once: a
// chain of cutscene shots with a check in the middle. At the check a player who is out goes on
// to the ending shots and completion; one still inside the watched zone is caught by the father
// (his actor and camera appear, the countdown stops); otherwise the routine just ends. Once past
// its check without the ending shots the routine has no more say, and the way out ends the level.
class FatherRoutine : public bw::Behaviour {
 public:
  float wait1 = 0, wait2 = 0, wait3 = 0, wait4 = 0, wait5 = 0, wait6 = 0, wait7 = 0;
  bool isOut = false;  // set by the exit trigger
  bw::Ref<bw::Object> scene1, scene2, scene3, scene4, scene5, scene6;
  bw::Ref<bw::Object> AI_dad, dad_cam;
  bw::Ref<bw::Object> position;
  bw::Ref<bw::Object> timer;
  bw::Ref<bw::Animator> door;
  bw::Ref<bw::AudioSource> audio_source;
  std::vector<std::string> audio_clip;

  void on_enable() override;
  // True once the check has passed without the ending shots (caught, or neither out nor seen).
  bool past_check() const { return past_check_; }

 protected:
  virtual bw::Sequence routine() = 0;

  // The check: true when the player is out and the ending follows. A player still inside is
  // caught: `shot` goes off and the father appears.
  bool check(const bw::Ref<bw::Object>& shot);
  static void cut(const bw::Ref<bw::Object>& from, const bw::Ref<bw::Object>& to);
  void enable_door() const;
  void play_first_clip() const;
  void complete() const;

  struct Uses {
    int waits = 7;
    int scenes = 6;
    bool door = true;
    bool audio = true;
  };
  template <typename T>
  static void describe_common(bw::TypeBuilder<T>& t, Uses uses);

 private:
  bool started_ = false;
  bool past_check_ = false;
};

// Stops a level's countdown: its object goes off and its TimeScript is disabled.
void stop_timer(const bw::Ref<bw::Object>& timer);
// The routine of mode-3 level `level` (1 to 5) on `dad_handler`, or nullptr.
FatherRoutine* father_routine(bw::Object* dad_handler, int level);

}  // namespace brightwood
